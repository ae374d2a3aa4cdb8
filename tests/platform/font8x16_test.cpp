#include "platform/font8x16.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

std::vector<std::uint8_t> rowsOf(int code) {
  const std::uint8_t* glyph = font8x16Glyph(static_cast<std::uint8_t>(code));
  return {glyph, glyph + textGlyphHeight};
}

// A glyph taken twice, or a character left blank, shows as a wrong letter on screen.
TEST(Font8x16, EveryCharacterHasAGlyphOfItsOwn) {
  std::map<std::vector<std::uint8_t>, int> seen;
  for (int code = 0; code < 256; ++code) {
    const bool blank = code == 0 || code == ' ' || code == 0xFF;
    const std::vector<std::uint8_t> rows = rowsOf(code);
    if (blank) {
      EXPECT_EQ(rows, std::vector<std::uint8_t>(textGlyphHeight, 0)) << code;
      continue;
    }
    const auto [at, fresh] = seen.emplace(rows, code);
    EXPECT_TRUE(fresh) << code << " looks like " << at->second;
  }
}

// The full block fills its cell, the box drawings reach the edges they join at.
TEST(Font8x16, BlocksAndLinesFillTheirCells) {
  for (std::uint8_t row : rowsOf(0xDB)) EXPECT_EQ(row, 0xFF);
  const std::vector<std::uint8_t> vertical = rowsOf(0xB3), horizontal = rowsOf(0xC4);
  EXPECT_NE(vertical.front(), 0);
  EXPECT_NE(vertical.back(), 0);
  int fullRows = 0;
  for (std::uint8_t row : horizontal) fullRows += row == 0xFF;
  EXPECT_GE(fullRows, 1);
}

}  // namespace
