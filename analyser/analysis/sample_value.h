#pragma once
// One sample of the block in sampleBuffer on the 16-bit scale: 16-bit
// samples as they are, 8-bit samples b as (b - 128) * 256.
#include <cstdint>

std::int16_t sampleValue(int i);
