#pragma once
// The card's analog-to-digital converter: a fraction of full scale (1.0 =
// full scale) to a sample, rounded and clipped. 16-bit signed full scale is
// 32768 counts (clipped to -32768..32767), 8-bit unsigned 128 counts about
// 128 (clipped to 0..255).
#include <cstdint>

std::uint16_t convertSample(double fraction, bool sixteenBit, bool isSigned);
