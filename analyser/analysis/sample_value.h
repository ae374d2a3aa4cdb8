#pragma once
// The card's sample format, and one sample of a block on the 16-bit scale.
#include <cstdint>

enum class SampleFormat { unsigned8, signed16 };

// The format the card's DMA writes: 16-bit signed little-endian on the
// 16-bit path, 8-bit unsigned otherwise.
SampleFormat cardSampleFormat();
// Sample i of the block: 16-bit samples as they are, 8-bit samples b as
// (b - 128) * 256. Inline: the level meter reads every sample of every block
// through it, the format fixed for the whole block.
inline std::int16_t sampleValue(const std::uint8_t* samples, SampleFormat format, int i) {
  if (format == SampleFormat::unsigned8) return static_cast<std::int16_t>((samples[i] - 128) * 256);
  // Little-endian, as the DMA controller wrote the words.
  const auto low = static_cast<unsigned>(samples[2 * i]);
  const auto high = static_cast<unsigned>(samples[2 * i + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}
// Sample i of the block in sampleBuffer, in the card's format.
std::int16_t sampleValue(int i);
