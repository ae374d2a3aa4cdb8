#pragma once
// The card's sample format, and one sample of a block on the 16-bit scale.
#include <cstdint>

enum class SampleFormat { unsigned8, signed16 };

// The format the card's DMA writes: 16-bit signed little-endian on the
// 16-bit path, 8-bit unsigned otherwise.
SampleFormat cardSampleFormat();
// Sample i of the block: 16-bit samples as they are, 8-bit samples b as
// (b - 128) * 256.
std::int16_t sampleValue(const std::uint8_t* samples, SampleFormat format, int i);
// Sample i of the block in sampleBuffer, in the card's format.
std::int16_t sampleValue(int i);
