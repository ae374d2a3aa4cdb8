/*
 * Checks properties that the 8 by 8 font must keep, so that a glyph can be redrawn without
 * changing the tests: distinct shapes, free space around them, a common baseline and blanks for
 * codes without a glyph. A glyph is eight bytes, one for each row from the top, with the high bit
 * at the left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "platform/font8x8.h"

namespace {

int litCount(const std::uint8_t* glyph) {
  int count = 0;
  for (int row = 0; row < 8; ++row) count += __builtin_popcount(glyph[row]);
  return count;
}

TEST(Font8x8, EveryPrintableCharacterHasItsOwnGlyph) {
  std::map<std::string, char> seen;
  for (int code = 33; code <= 126; ++code) {
    const std::uint8_t* glyph = font8x8Glyph(static_cast<std::uint8_t>(code));
    EXPECT_GT(litCount(glyph), 1) << "code " << code;
    // The length must be given, because a blank row is a zero byte and would end the string early.
    std::string key(reinterpret_cast<const char*>(glyph), 8);
    // A shape already present is not replaced, so the iterator gives the earlier character for the
    // message.
    auto [it, fresh] = seen.emplace(key, static_cast<char>(code));
    EXPECT_TRUE(fresh) << "'" << static_cast<char>(code) << "' looks like '" << it->second << "'";
  }
  EXPECT_EQ(litCount(font8x8Glyph(' ')), 0);
}

TEST(Font8x8, GlyphsLeaveSpaceBetweenCharactersAndLines) {
  // Only these characters may use the bottom row, and they must use it; for the others it
  // separates lines of text.
  const std::string descenders = "gjpqy,_";
  for (int code = 32; code <= 126; ++code) {
    const std::uint8_t* glyph = font8x8Glyph(static_cast<std::uint8_t>(code));
    for (int row = 0; row < 8; ++row)
      EXPECT_EQ(glyph[row] & 0x01, 0) << "column 7 of '" << static_cast<char>(code) << "'";
    if (descenders.find(static_cast<char>(code)) == std::string::npos)
      EXPECT_EQ(glyph[7], 0) << "row 7 of '" << static_cast<char>(code) << "'";
    else
      EXPECT_NE(glyph[7], 0) << "descender of '" << static_cast<char>(code) << "'";
  }
}

TEST(Font8x8, CapitalsAndDigitsStandOnTheSameBaseline) {
  for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
    const std::uint8_t* glyph = font8x8Glyph(static_cast<std::uint8_t>(c));
    EXPECT_NE(glyph[0], 0) << c;
    EXPECT_NE(glyph[6], 0) << c;
  }
  // Small letters without an ascender leave the two top rows empty but reach row 6 like the
  // capitals.
  for (char c : std::string("acemnorsuvwxz")) {
    const std::uint8_t* glyph = font8x8Glyph(static_cast<std::uint8_t>(c));
    EXPECT_EQ(glyph[0] | glyph[1], 0) << c;
    EXPECT_NE(glyph[6], 0) << c;
  }
}

TEST(Font8x8, DegreeSignAndUnknownCodes) {
  EXPECT_GT(litCount(font8x8Glyph(0xF8)), 0);
  EXPECT_EQ(litCount(font8x8Glyph(0x01)), 0);
  EXPECT_EQ(litCount(font8x8Glyph(0x7F)), 0);
  EXPECT_EQ(litCount(font8x8Glyph(0xB0)), 0);
}

}  // namespace
