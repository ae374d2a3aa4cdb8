/*
 * Picks items out of the BLASTER string: blasterItemText cuts out the text behind a letter, and
 * the two readers turn it into a number.
 */
#include "korset/blaster_variable.h"

#include <cctype>

bool blasterItemText(const std::string& blaster, char letter, int count, std::string& text) {
  std::size_t at = blaster.find(letter);
  if (at == std::string::npos)
    at = blaster.find(static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  if (at == std::string::npos) return false;
  // A letter at the very end yields an empty text and still counts as found.
  text = blaster.substr(at + 1, count);
  return true;
}

static int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool blasterHex(const std::string& blaster, char letter, std::uint16_t& value) {
  std::string text;
  if (!blasterItemText(blaster, letter, 3, text)) return false;
  value = 0;
  for (char c : text) {
    const int digit = hexDigitValue(c);
    // "A5 D1" gives the text "5 D", which stops at the blank with the value 5.
    if (digit < 0) break;
    value = static_cast<std::uint16_t>(value * 16 + digit);
  }
  return true;
}

bool blasterDigit(const std::string& blaster, char letter, std::uint8_t& value) {
  std::string text;
  if (!blasterItemText(blaster, letter, 1, text)) return false;
  // value is written only on success, so the caller's default survives a missing item.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  value = static_cast<std::uint8_t>(text[0] - '0');
  return true;
}
