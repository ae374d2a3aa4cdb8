#include "analyser/long_message.h"

#include <cstring>

#include "analyser/key_dialogue.h"
#include "analyser/text_fields.h"

namespace {

constexpr int commandLineWidth = 69;
constexpr char continueText[] = " Continue with <RETURN>";
// The room left beside continueText.
constexpr int pieceWidth = commandLineWidth - static_cast<int>(sizeof continueText - 1);

// Length of the next piece of text: as much as fits, broken at a blank
// where there is one.
int pieceLength(const char* text) {
  const auto rest = static_cast<int>(std::strlen(text));
  if (rest <= pieceWidth) return rest;
  for (int i = pieceWidth; i > 0; --i)
    if (text[i] == ' ') return i;
  return pieceWidth;
}

}  // namespace

void showLongMessage(const char* text) {
  do {
    const int length = pieceLength(text);
    char line[commandLineWidth + 1];
    std::memcpy(line, text, static_cast<std::size_t>(length));
    std::strcpy(line + length, continueText);
    showCommandLine(line);
    waitForReturn();
    text += length;
    while (*text == ' ') ++text;
  } while (*text != '\0');
}
