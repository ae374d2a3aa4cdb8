/*
 * Matches the label part of a pattern against a line, then converts the number that follows.
 * matchLabel moves the caller's pattern pointer on to the '%', and scanNumber picks the conversion
 * from what is left there.
 */
#include "soundcard/scan_pattern.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

static bool isBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

static const char* skipBlanks(const char* text) {
  while (*text != '\0' && isBlank(*text)) ++text;
  return text;
}

// Walks the literal part of pattern over line; returns where the number
// starts in the line, or nullptr when a literal character differs.
static const char* matchLabel(const char* line, const char*& pattern) {
  while (*pattern != '\0' && *pattern != '%') {
    if (isBlank(*pattern)) {
      pattern = skipBlanks(pattern);
      line = skipBlanks(line);
    } else {
      // This also stops at the end of a short line, since its '\0' differs from the pattern's
      // character.
      if (*line != *pattern) return nullptr;
      ++line;
      ++pattern;
    }
  }
  return line;
}

static bool scanNumber(const char* text, const char* conversion, ScannedValue& value) {
  text = skipBlanks(text);
  char* end = nullptr;
  // The whole rest of the pattern is compared, so text after the conversion makes the scan fail.
  if (std::strcmp(conversion, "%x") == 0) {
    value.integer = std::strtoul(text, &end, 16);
  } else if (std::strcmp(conversion, "%d") == 0) {
    value.integer = static_cast<unsigned long>(std::strtol(text, &end, 10));
  } else if (std::strcmp(conversion, "%lf") == 0) {
    value.real = std::strtod(text, &end);
  } else {
    return false;
  }
  // When no digits were found, end still equals text.
  return end != text;
}

bool scanValueLine(const char* line, const char* pattern, ScannedValue& value) {
  const char* number = matchLabel(line, pattern);
  if (number == nullptr || *pattern != '%') return false;
  return scanNumber(number, pattern, value);
}
