#pragma once
// One sample of the block in sampleBuffer on the 16-bit scale: 16-bit
// samples as they are, 8-bit samples b as (b - 128) * 256. Inline: the
// level meter reads every sample of every block through it.
#include <cstdint>

#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

inline std::int16_t eightBitSampleValue(int i) {
  return static_cast<std::int16_t>((sampleBuffer[i] - 128) * 256);
}

// Little-endian, as the DMA controller wrote the words.
inline std::int16_t sixteenBitSampleValue(int i) {
  const auto low = static_cast<unsigned>(sampleBuffer[2 * i]);
  const auto high = static_cast<unsigned>(sampleBuffer[2 * i + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

inline std::int16_t sampleValue(int i) {
  return soundCard.dspVersion < 4.0 ? eightBitSampleValue(i) : sixteenBitSampleValue(i);
}
