#pragma once
// The card's analog-to-digital converter: a fraction of full scale (1.0 =
// full scale) to a sample, rounded half away from zero and clipped. 16-bit
// signed full scale is 32768 counts (clipped to -32768..32767), 8-bit
// unsigned 128 counts about 128 (clipped to 0..255).
#include <algorithm>
#include <cstdint>

// Inline: the card converts every sample of a recording through it.
inline std::uint16_t convertSample(double fraction, bool sixteenBit, bool isSigned) {
  const std::int32_t fullScale = sixteenBit ? 32768 : 128;
  // Held a count beyond the clipping points first, which clip to the same
  // ends, so that the rounding works on numbers an int holds exactly.
  const double counts = std::clamp(fraction * fullScale, -fullScale - 1.0, fullScale + 0.0);
  auto value = static_cast<std::int32_t>(counts);
  const double rest = counts - value;
  value += (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
  value = std::clamp(value, -fullScale, fullScale - 1);
  if (!isSigned) value += fullScale;
  return static_cast<std::uint16_t>(value & (sixteenBit ? 0xFFFF : 0xFF));
}
