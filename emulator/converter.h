#pragma once
// The card's analog-to-digital converter: a fraction of full scale (1.0 =
// full scale) to a sample, rounded half away from zero and clipped. 16-bit
// signed full scale is 32768 counts (clipped to -32768..32767), 8-bit
// unsigned 128 counts about 128 (clipped to 0..255).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

// Inline and without branches: the card converts every sample of a
// recording through it.
inline std::uint16_t convertSample(double fraction, bool sixteenBit, bool isSigned) {
  const double fullScale = sixteenBit ? 32768.0 : 128.0;
  // Not a number is no level at all: silence (the clipping cannot catch it).
  const double counts = std::isnan(fraction) ? 0.0 : fraction * fullScale;
  // Half away from zero: adding the largest double below one half with the
  // sign of counts and truncating rounds exactly as std::round does; the
  // clipping before the truncation gives the same ends as after it.
  const double clipped =
      std::clamp(counts + std::copysign(0.49999999999999994, counts), -fullScale, fullScale - 1);
  auto value = static_cast<std::int32_t>(clipped);
  if (!isSigned) value += static_cast<std::int32_t>(fullScale);
  return static_cast<std::uint16_t>(value & (sixteenBit ? 0xFFFF : 0xFF));
}

// The 16-bit signed path's run of samples from volts[i] * gain + offset, as
// convertSample(volts[i] * gain + offset, true, true) each: eight at a time
// in vector lanes, with the same operations (an ordered compare for the
// not-a-number test, the sign of counts for the half, the ends by compare
// and select, truncation), and one at a time after them.
void convertSigned16(const double* volts, double gain, double offset, std::size_t n,
                     std::uint16_t* samples);
