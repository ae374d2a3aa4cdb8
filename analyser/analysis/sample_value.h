#pragma once
// The card's sample format, and one sample of the block in sampleBuffer on
// the 16-bit scale.
#include <cstdint>

enum class SampleFormat { unsigned8, signed16 };

// The format the card's DMA writes: 16-bit signed little-endian on the
// 16-bit path, 8-bit unsigned otherwise.
SampleFormat cardSampleFormat();
// 16-bit samples as they are, 8-bit samples b as (b - 128) * 256.
std::int16_t sampleValue(int i);
