#include "analyser/analysis/sample_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// 8-bit samples move to the 16-bit scale around 128; 16-bit samples are read
// as little-endian words, the sign in the high byte.
TEST(SampleValue, BothFormatsOnTheSixteenBitScale) {
  struct Case {
    SampleFormat format;
    std::vector<std::uint8_t> bytes;
    int index;
    int value;
  };
  const Case cases[] = {
      {SampleFormat::unsigned8, {0x00}, 0, -32768},
      {SampleFormat::unsigned8, {0x7F, 0x80}, 1, 0},
      {SampleFormat::unsigned8, {0x81}, 0, 256},
      {SampleFormat::unsigned8, {0x00, 0x00, 0xFF}, 2, 32512},
      {SampleFormat::signed16, {0x34, 0x12}, 0, 0x1234},
      {SampleFormat::signed16, {0x00, 0x00, 0x00, 0x80}, 1, -32768},
      {SampleFormat::signed16, {0xFF, 0x7F}, 0, 32767},
      {SampleFormat::signed16, {0x11, 0x11, 0xFF, 0xFF}, 1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sampleValue(c.bytes.data(), c.format, c.index), c.value)
        << (c.format == SampleFormat::signed16 ? "16-bit" : "8-bit") << " sample " << c.index;
  }
}

}  // namespace
