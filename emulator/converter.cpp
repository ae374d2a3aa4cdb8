/*
 * Turns a fraction of full scale into a sample by scaling, rounding and clipping, then shifting
 * unsigned formats up.
 */
#include "emulator/converter.h"

#include <algorithm>
#include <cmath>

std::uint16_t convertSample(double fraction, bool sixteenBit, bool isSigned) {
  double fullScale = sixteenBit ? 32768.0 : 128.0;
  if (std::isnan(fraction)) fraction = 0.0;  // no level at all: silence, as the clamp cannot
  double counts = std::clamp(std::round(fraction * fullScale), -fullScale, fullScale - 1);
  auto value = static_cast<std::int32_t>(counts);
  if (!isSigned) value += static_cast<std::int32_t>(fullScale);
  // A signed 8-bit -1 is returned as 0x00FF.
  return static_cast<std::uint16_t>(value & (sixteenBit ? 0xFFFF : 0xFF));
}
