#include "korset/blaster_variable.h"

#include <gtest/gtest.h>

namespace {

// One item looked up in a BLASTER value: whether it is given, and its value.
struct ItemCase {
  const char* blaster;
  char letter;
  bool given;
  unsigned value;
};

TEST(BlasterVariable, HexItemsTakeThreeCharactersBehindTheFirstOccurrence) {
  const ItemCase cases[] = {
      {"A220 D1 I5 H5 M220 P330 T6", 'A', true, 0x220},
      {"A220 D1 I5 H5 M220 P330 T6", 'M', true, 0x220},
      {"a240 d3 m2a0", 'A', true, 0x240},
      {"a240 d3 m2a0", 'M', true, 0x2a0},
      {"a300 A220", 'A', true, 0x220},  // the upper case is looked for first
      {"A220 A240", 'A', true, 0x220},  // the first occurrence counts
      {"A2200", 'A', true, 0x220},      // three characters only
      {"A 220", 'A', true, 0},          // blanks are taken as they stand
      {"AXYZ", 'A', true, 0},           // no hexadecimal number
      {"A2G0", 'A', true, 0x2},         // the digits before the first non-digit
      {"A22", 'A', true, 0x22},         // the value ends early
      {"A", 'A', true, 0},
      {"D1 H5 T6", 'A', false, 0},
      {"", 'M', false, 0},
  };
  for (const auto& c : cases) {
    std::uint16_t value = 0xBEEF;
    EXPECT_EQ(blasterHex(c.blaster, c.letter, value), c.given) << c.blaster << " " << c.letter;
    if (c.given) {
      EXPECT_EQ(value, c.value) << c.blaster << " " << c.letter;
    }
  }
}

TEST(BlasterVariable, DigitItemsTakeOneDecimalDigit) {
  const ItemCase cases[] = {
      {"A220 D1 I5 H5 M220 P330 T6", 'D', true, 1},
      {"A220 D1 I5 H5 M220 P330 T6", 'H', true, 5},
      {"A220 D1 I5 H5 M220 P330 T6", 'T', true, 6},
      {"d3 h7 t1", 'H', true, 7},
      {"h7 H6", 'H', true, 6},    // upper case first
      {"A2D0 D1", 'D', true, 0},  // a plain search: the D inside the port counts
      {"D15", 'D', true, 1},
      {"D5", 'D', true, 5},    // out of range for the channel, still a digit
      {"D x", 'D', false, 0},  // no digit behind the letter
      {"D", 'D', false, 0},
      {"A220 D1", 'H', false, 0},
  };
  for (const auto& c : cases) {
    std::uint8_t value = 99;
    EXPECT_EQ(blasterDigit(c.blaster, c.letter, value), c.given) << c.blaster << " " << c.letter;
    if (c.given) {
      EXPECT_EQ(value, c.value) << c.blaster << " " << c.letter;
    }
  }
}

}  // namespace
