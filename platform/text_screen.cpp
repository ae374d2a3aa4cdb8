/*
 * Paints the console cell by cell into a buffer of colour indices. drawTextScreen reads the cursor
 * position once and passes each cell to drawCell, which fetches character and attribute and splits
 * the attribute into its two colours.
 */
#include "platform/text_screen.h"

namespace {

void drawCell(std::uint8_t* pixels, int column, int row, bool cursor) {
  const std::uint8_t attribute = consoleAttributeAt(column, row);
  const auto foreground = static_cast<std::uint8_t>(textForeground(attribute));
  const auto background = static_cast<std::uint8_t>(textBackground(attribute));
  const std::uint8_t* glyph = font8x16Glyph(consoleCharAt(column, row));
  // Console positions count from 1: column 2 of row 2 starts at 16 * 640 + 8 = 10248.
  std::uint8_t* cell =
      pixels + (row - 1) * textGlyphHeight * textScreenWidth + (column - 1) * textGlyphWidth;
  for (int line = 0; line < textGlyphHeight; ++line) {
    // The cursor replaces the glyph's last lines instead of inverting them.
    const std::uint8_t bits = cursor && line >= textCursorFirstLine ? 0xFF : glyph[line];
    std::uint8_t* out = cell + line * textScreenWidth;
    for (int x = 0; x < textGlyphWidth; ++x)
      out[x] = (bits & (0x80 >> x)) != 0 ? foreground : background;
  }
}

}  // namespace

int textForeground(std::uint8_t attribute) {
  return attribute & 0x0F;
}

// Bit 7 makes a character blink on the PC; here it stays, steady.
int textBackground(std::uint8_t attribute) {
  // Attribute 0x9F gives background 1, the same as 0x1F.
  return (attribute >> 4) & 0x07;
}

void drawTextScreen(std::uint8_t* pixels) {
  const int cursorColumn = consoleCursorColumn(), cursorRow = consoleCursorRow();
  for (int row = 1; row <= consoleRows; ++row)
    for (int column = 1; column <= consoleColumns; ++column)
      drawCell(pixels, column, row, column == cursorColumn && row == cursorRow);
}
