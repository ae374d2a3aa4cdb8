#include "analyser/key_dialogue.h"

#include <cstdlib>
#include <cstring>

#include "analyser/number_character.h"
#include "analyser/text_fields.h"
#include "platform/keyboard.h"

std::uint8_t lastKey = 0;
char textEntryBuffer[80] = {};

namespace {

constexpr std::uint8_t returnKey = 13;
constexpr std::uint8_t backspaceKey = 8;
// Entry texts never outgrow the buffer, whatever width a caller asks for.
constexpr int longestEntry = static_cast<int>(sizeof textEntryBuffer) - 1;

// A key that a field takes as another character (a small letter of a file
// name, the comma of a number) enters as that character.
std::int16_t classifyMappedKey(std::uint8_t (*character)(std::uint8_t)) {
  const std::uint8_t taken = character(lastKey);
  if (taken == 0) return 0;
  lastKey = taken;
  return 1;
}

void meterUntilKey(const MenuKeyActions& actions) {
  if (actions.meterUntilKey != nullptr) actions.meterUntilKey();
}

int clampedLength(std::int16_t requested) {
  if (requested < 0) return 0;
  // At most 79 characters, which leaves the last of the 80 bytes for the terminating zero.
  return requested > longestEntry ? longestEntry : requested;
}

// One key of an entry field: appends an accepted character while the text
// is shorter than limit, removes the last one on backspace. Returns true
// when the text may have changed and the field is to be redrawn.
bool editEntry(char* text, int limit, std::int16_t charClass) {
  const std::int16_t kind = classifyKey(charClass);
  const auto length = static_cast<int>(std::strlen(text));
  if (kind == 1) {
    if (length < limit) {
      text[length] = static_cast<char>(lastKey);
      text[length + 1] = '\0';
    }
    return true;
  }
  if (kind == 2) {
    if (length > 0) text[length - 1] = '\0';
    return true;
  }
  return false;
}

}  // namespace

void readKey() {
  lastKey = readWholeKey();
}

std::int16_t selectKey(const char* keys, const MenuKeyActions& actions) {
  std::int16_t result = -1;
  while (result == -1) {
    meterUntilKey(actions);
    readKey();
    if (lastKey == '?') {
      // The key that closes the box only closes it; it is no menu choice.
      if (actions.infoKey != nullptr) actions.infoKey();
      continue;
    }
    const char* found = lastKey == 0 ? nullptr : std::strchr(keys, lastKey);
    if (found != nullptr) result = static_cast<std::int16_t>(found - keys);
  }
  return result;
}

std::int16_t classifyKey(std::int16_t charClass) {
  if (lastKey == backspaceKey) return 2;
  switch (charClass) {
    case fileNameChars:
      return classifyMappedKey(fileNameCharacter);
    case numberChars:
      return classifyMappedKey(numberCharacter);
    case textChars:
      return (lastKey >= 32 && lastKey <= 126) ? 1 : 0;
    default:
      return 0;
  }
}

double enterNumber(double min, double max, std::int16_t x, std::int16_t y, std::int16_t width) {
  char text[sizeof textEntryBuffer] = {};
  const int limit = clampedLength(width);
  for (;;) {
    readKey();
    if (lastKey == returnKey) {
      if (text[0] == '\0') continue;
      const double value = std::atof(text);
      if (value >= min && value <= max) return value;
      // A value out of range keeps its text, so the user can correct it with backspace.
      continue;
    }
    // Noted before the edit, because removing the last character also leaves the text empty but
    // does need a redraw.
    const bool backspaceOnEmpty = lastKey == backspaceKey && text[0] == '\0';
    if (editEntry(text, limit, numberChars) && !backspaceOnEmpty) showField(x, y, width, text);
  }
}

void enterText(std::int16_t x, std::int16_t y, std::int16_t maxLength, std::int16_t charClass) {
  textEntryBuffer[0] = '\0';
  const int limit = clampedLength(maxLength);
  for (readKey(); lastKey != returnKey; readKey()) {
    if (editEntry(textEntryBuffer, limit, charClass)) showField(x, y, maxLength, textEntryBuffer);
  }
}

void waitForReturn() {
  waitForReturnWithMeter(MenuKeyActions{});
}

void waitForReturnWithMeter(const MenuKeyActions& actions) {
  do {
    meterUntilKey(actions);
    readKey();
  } while (lastKey != returnKey);
}

const char* adjusterKeys() {
  static constexpr char keys[] = {'+', '-', static_cast<char>(returnKey), '\0'};
  return keys;
}
