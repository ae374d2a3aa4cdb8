#include "korshow/line_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analyser/file_name_character.h"
#include "analyser/number_character.h"
#include "analyser/text_fields.h"
#include "platform/bounded_file.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/replace_file.h"

namespace {

constexpr int commandLineY = 479;
constexpr int commandLineX = 80;
constexpr std::uint8_t escapeKey = 27;
constexpr std::uint8_t returnKey = 13;
constexpr std::uint8_t backspaceKey = 8;

// The field follows the prompt in the command line.
int fieldX(const char* prompt) {
  // A character is 8 pixels wide and one blank follows the prompt: 10 characters put the field at
  // 80 + 8 * 11 = 168.
  return commandLineX + 8 * (static_cast<int>(std::strlen(prompt)) + 1);
}

// The field up to the screen's right edge; a longer text shows its end.
void showEntry(const char* prompt, int maxLength, const std::string& text) {
  const int room = (screenWidth - fieldX(prompt)) / 8 - 1;
  const int width = std::min(maxLength, room);
  const std::size_t shown = static_cast<std::size_t>(width);
  showField(fieldX(prompt), commandLineY, width,
            text.size() > shown ? text.substr(text.size() - shown).c_str() : text.c_str());
}

// Reads keys into text, which starts as given, until RETURN (true) or ESC
// (false); accept gives the character a key adds, 0 for none.
bool editLine(const char* prompt, int maxLength, std::uint8_t (*accept)(std::uint8_t),
              std::string& text) {
  showCommandLine(prompt);
  if (!text.empty()) showEntry(prompt, maxLength, text);
  for (;;) {
    const std::uint8_t key = readWholeKey();
    if (key == returnKey) return true;
    if (key == escapeKey) return false;
    if (key == backspaceKey && !text.empty()) {
      text.pop_back();
    } else if (const std::uint8_t character = accept(key);
               character != 0 && static_cast<int>(text.size()) < maxLength) {
      text.push_back(static_cast<char>(character));
    }
    showEntry(prompt, maxLength, text);
  }
}

// A file of another program's naming: the name characters, the dot and the
// others a name takes here (found whatever its case).
std::uint8_t pathCharacter(std::uint8_t key) {
  return key != 0 && std::strchr(". +,;=[]", key) ? key : fileNameCharacter(key);
}

constexpr int numberLength = 8;
constexpr int newFileNameLength = 8;

}  // namespace

bool editFileName(const char* prompt, int maxLength, std::string& name) {
  if (static_cast<int>(name.size()) > maxLength) name.clear();
  return editLine(prompt, maxLength, pathCharacter, name);
}

bool enterPositiveNumber(const char* prompt, double min, double max, double fallback,
                         double& number) {
  std::string text;
  for (;;) {
    if (!editLine(prompt, numberLength, numberCharacter, text)) return false;
    number = text.empty() ? fallback : std::atof(text.c_str());
    // Out of range, the loop asks again with an empty field. The fallback is checked as well.
    if (number >= min && number <= max) return true;
  }
}

std::string commandMessage(const char* format, const std::string& text, double number) {
  char line[160];
  std::snprintf(line, sizeof line, format, text.c_str(), number);
  return line;
}

bool enterNewFileName(const char* prompt, const char* extension, std::string& path) {
  std::string name;
  if (!editLine(prompt, newFileNameLength, fileNameCharacter, name)) return false;
  path = name + extension;
  if (name.empty()) return true;
  // The test never waits: a FIFO of that name counts as there.
  if (!fileOpensForReading(path.c_str())) return true;
  return askYesNo(commandMessage("File %s already exists! Overwrite [Y/N]?", path));
}

std::string writeNewFile(const std::string& path, const std::string& text, const char* written) {
  // A name of nothing but the extension could not be created on DOS and is
  // hidden here: no file of that name is written.
  const bool named = !path.empty() && path.front() != '.';
  if (!named || !replaceFile(path, text)) return commandMessage("File %s cannot be written!", path);
  return commandMessage(written, path);
}

bool askYesNo(const std::string& question) {
  showCommandLine(question.c_str());
  for (;;) {
    const std::uint8_t key = readWholeKey();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N') return false;
  }
}
