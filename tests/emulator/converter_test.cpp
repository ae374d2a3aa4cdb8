// The converter rounds half away from zero and clips, exactly as rounding
// with std::round and clipping afterwards would.
#include "emulator/converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

std::uint16_t roundedThenClipped(double fraction, bool sixteenBit, bool isSigned) {
  const double fullScale = sixteenBit ? 32768.0 : 128.0;
  // Rounding comes before clipping. The range is lopsided: 16-bit counts end at 32767 above and at
  // -32768 below.
  const double counts = std::clamp(std::round(fraction * fullScale), -fullScale, fullScale - 1);
  auto value = static_cast<std::int32_t>(counts);
  // Unsigned formats put silence in the middle, so 8-bit counts of -128, 0 and 127 become 0, 128
  // and 255.
  if (!isSigned) value += static_cast<std::int32_t>(fullScale);
  // The mask keeps the two's complement bits of a negative count: -1 becomes 0xFFFF, or 0xFF in 8
  // bits.
  return static_cast<std::uint16_t>(value & (sixteenBit ? 0xFFFF : 0xFF));
}

struct Format {
  bool sixteenBit, isSigned;
};
constexpr Format formats[] = {{true, true}, {true, false}, {false, false}, {false, true}};

TEST(Converter, RoundsHalvesAwayFromZeroAndClipsAtBothEnds) {
  struct Case {
    double counts;  // fraction * full scale
    int signed16, unsigned8;
  };
  // The same count is tried against both full scales, so 127.5 rounds to 128 in 16 bits but clips
  // to 255 in unsigned 8 bits. 0.49999999999999994 is the double just below a half: adding 0.5 and
  // truncating would wrongly turn it into 1.
  const Case cases[] = {
      {0.0, 0, 128},
      {0.5, 1, 129},
      {-0.5, -1, 127},
      {0.49999999999999994, 0, 128},
      {-0.49999999999999994, 0, 128},
      {2.5, 3, 131},
      {-2.5, -3, 125},
      {126.5, 127, 255},
      {127.5, 128, 255},
      {-128.5, -129, 0},
      {32766.5, 32767, 255},
      {32767.5, 32767, 255},
      {-32768.4, -32768, 0},
      {-32768.5, -32768, 0},
      {1e300, 32767, 255},
      {-1e300, -32768, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    // The cast brings the sign back, so that 0xFFFF compares as -1.
    EXPECT_EQ(static_cast<std::int16_t>(convertSample(c.counts / 32768.0, true, true)), c.signed16);
    EXPECT_EQ(convertSample(c.counts / 128.0, false, false), c.unsigned8);
  }
}

TEST(Converter, MatchesRoundingThenClippingOnEveryKindOfValue) {
  std::mt19937_64 bits(15);
  // Reaching past 1.0 on both sides makes part of the values clip.
  std::uniform_real_distribution<double> across(-1.3, 1.3);
  for (const Format& f : formats) {
    const double fullScale = f.sixteenBit ? 32768.0 : 128.0;
    std::vector<double> fractions;
    for (int k = 0; k < 200000; ++k) {
      fractions.push_back(across(bits));
      // Halves of a count and their neighbours a bit either side.
      const double half = (static_cast<double>(bits() % 140000) - 70000.0) / 2.0;
      // Full scale is a power of two, so the division is exact and a half stays a half. The halves
      // run from -35000 to 34999.5, beyond both ends of the 16-bit range.
      fractions.push_back(half / fullScale);
      fractions.push_back(std::nextafter(half, 1e9) / fullScale);
      fractions.push_back(std::nextafter(half, -1e9) / fullScale);
      // Scaling down by up to 2^59 gives tiny values of both signs, which must come out as
      // silence.
      fractions.push_back(std::ldexp(across(bits), -static_cast<int>(bits() % 60)));
    }
    for (double fraction : fractions)
      ASSERT_EQ(convertSample(fraction, f.sixteenBit, f.isSigned),
                roundedThenClipped(fraction, f.sixteenBit, f.isSigned))
          << fraction << " " << f.sixteenBit << f.isSigned;
  }
}

}  // namespace
