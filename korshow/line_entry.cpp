#include "korshow/line_entry.h"

#include <cstdlib>
#include <cstring>

#include "analyser/file_name_character.h"
#include "analyser/number_character.h"
#include "analyser/text_fields.h"
#include "platform/keyboard.h"

namespace {

constexpr int commandLineY = 479;
constexpr int commandLineX = 80;
constexpr std::uint8_t escapeKey = 27;
constexpr std::uint8_t returnKey = 13;
constexpr std::uint8_t backspaceKey = 8;

// The field follows the prompt in the command line.
int fieldX(const char* prompt) {
  return commandLineX + 8 * (static_cast<int>(std::strlen(prompt)) + 1);
}

// Reads keys into text until RETURN (true) or ESC (false); accept gives the
// character a key adds, 0 for none.
bool editLine(const char* prompt, int maxLength, std::uint8_t (*accept)(std::uint8_t),
              std::string& text) {
  showCommandLine(prompt);
  text.clear();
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
    showField(fieldX(prompt), commandLineY, maxLength, text.c_str());
  }
}

constexpr int numberLength = 8;

}  // namespace

bool enterName(const char* prompt, int maxLength, std::string& name) {
  return editLine(prompt, maxLength, fileNameCharacter, name) && !name.empty();
}

bool enterPositiveNumber(const char* prompt, double min, double max, double fallback,
                         double& number) {
  std::string text;
  for (;;) {
    if (!editLine(prompt, numberLength, numberCharacter, text)) return false;
    number = text.empty() ? fallback : std::atof(text.c_str());
    if (number >= min && number <= max) return true;
  }
}

bool askYesNo(const std::string& question) {
  showCommandLine(question.c_str());
  for (;;) {
    const std::uint8_t key = readWholeKey();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N') return false;
  }
}
