#pragma once
// The picture of the text console as the monitor shows it in text mode:
// 80 x 25 cells of 8 x 16 pixels (640 x 400) in the 16 colours of the
// graphics palette, the attribute's low nibble the character's colour and
// bits 4..6 the background, the cursor a steady underline in the
// character's colour.
#include <cstdint>

#include "platform/console.h"
#include "platform/font8x16.h"

constexpr int textScreenWidth = consoleColumns * textGlyphWidth;  // 640
constexpr int textScreenHeight = consoleRows * textGlyphHeight;   // 400
// The first scan line of the cursor: it covers the last two of the cell, as
// the BIOS sets it.
constexpr int textCursorFirstLine = 14;

// Draws the console into pixels: textScreenWidth * textScreenHeight colour
// indices, row by row.
void drawTextScreen(std::uint8_t* pixels);

// The colour indices of one cell as drawn: character colour, background.
int textForeground(std::uint8_t attribute);
int textBackground(std::uint8_t attribute);
