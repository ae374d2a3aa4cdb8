/*
 * Turns a key code into the character stored in a file name: 'a' (97) becomes 'A' (65), while a
 * space gives 0.
 */
#include "analyser/file_name_character.h"

#include <cstring>

namespace {

bool isFileNameSymbol(std::uint8_t key) {
  return key != 0 && std::strchr("!#$%&'()-^_~", key);
}

}  // namespace

std::uint8_t fileNameCharacter(std::uint8_t key) {
  if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 32);
  if (key == '@' || (key >= 'A' && key <= 'Z')) return key;
  if (key >= '0' && key <= '9') return key;
  return isFileNameSymbol(key) ? key : 0;
}
