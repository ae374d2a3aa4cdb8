/*
 * Recognises text in pixels by rebuilding each 8x8 cell as a bitmap and looking for the identical
 * glyph in the font. The other readers all end in pictureCellsAt and differ in where a pixel comes
 * from, how the position is given and whether trailing blanks stay.
 */
#include "tests/support/platform/screen_text.h"

#include <cstring>

#include "platform/font8x8.h"
#include "platform/graphics.h"

std::string pictureCellsAt(const std::function<bool(int, int)>& isInk, int left, int top,
                           int length, char unknown) {
  std::string text;
  for (int cell = 0; cell < length; ++cell) {
    // One byte a row with the leftmost pixel in the top bit, to compare directly with the font's
    // glyph.
    std::uint8_t rows[8] = {};
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column)
        if (isInk(left + 8 * cell + column, top + row)) rows[row] |= 0x80 >> column;
    char found = unknown;
    // Only printable ASCII is tried, and all 64 pixels must match; a cell without ink reads as a
    // space.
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

std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string pictureTextAt(const std::function<int(int, int)>& colorAt, int left, int top,
                          int length, int color) {
  std::string text = pictureCellsAt([&](int x, int y) { return colorAt(x, y) == color; }, left, top,
                                    length, '\x01');
  return withoutTrailingBlanks(text);
}

std::string screenTextAt(int left, int top, int length, int color) {
  return pictureTextAt([](int x, int y) { return pixelAt(x, y); }, left, top, length, color);
}

std::string readScreenText(int x, int y, int characters,
                           const std::function<bool(int, int)>& isInk) {
  // y is the line just below the cell: y = 479 reads pixel rows 471 to 478.
  return pictureCellsAt(isInk, x, y - 8, characters, '?');
}

std::string readScreenText(int x, int y, int characters, int ink) {
  return readScreenText(x, y, characters, [ink](int px, int py) { return pixelAt(px, py) == ink; });
}
