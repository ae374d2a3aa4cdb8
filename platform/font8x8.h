#pragma once
// The 8 x 8 font of the graphics screen: printable ASCII (32..126) and the
// degree sign of code page 437. Glyphs are 7 rows high with one row below
// for descenders; bit 7 of a row is the leftmost pixel.
#include <cstdint>

// The eight rows of the glyph for a code; codes without a glyph are blank.
const std::uint8_t* font8x8Glyph(std::uint8_t code);
