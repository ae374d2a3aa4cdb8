#pragma once
// Reads text back from the screen for tests: the 8 x 8 cells of a text
// written left/bottom at (x, y), matched against the font.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "platform/font8x8.h"
#include "platform/graphics.h"

// isInk(x, y) tells whether a pixel belongs to the text; unknown cells read '?'.
inline std::string readScreenText(int x, int y, int characters,
                                  const std::function<bool(int, int)>& isInk) {
  std::string text;
  for (int cell = 0; cell < characters; ++cell) {
    std::uint8_t rows[8] = {};
    for (int row = 0; row < 8; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        if (isInk(x + 8 * cell + bit, y - 8 + row)) rows[row] |= 0x80 >> bit;
      }
    }
    char found = '?';
    for (int code = 32; code <= 126; ++code) {
      if (std::memcmp(font8x8Glyph(static_cast<std::uint8_t>(code)), rows, 8) == 0) {
        found = static_cast<char>(code);
        break;
      }
    }
    text += found;
  }
  return text;
}

// The same on the framebuffer, with the ink as a colour index.
inline std::string readScreenText(int x, int y, int characters, int ink) {
  return readScreenText(x, y, characters, [ink](int px, int py) { return pixelAt(px, py) == ink; });
}
