#pragma once
// The 8 x 16 font of the text screen: every character of code page 437, as
// the PC's character generator shows them in text mode. Bit 7 of a row is
// the leftmost pixel; the cursor lines are rows 14 and 15.
#include <cstdint>

constexpr int textGlyphWidth = 8;
constexpr int textGlyphHeight = 16;

// The sixteen rows of the glyph for a code.
const std::uint8_t* font8x16Glyph(std::uint8_t code);
