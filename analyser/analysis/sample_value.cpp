#include "analyser/analysis/sample_value.h"

#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

std::int16_t sampleValue(int i) {
  if (!cardCapabilities().sixteenBitPath)
    return static_cast<std::int16_t>((sampleBuffer[i] - 128) * 256);
  // Little-endian, as the DMA controller wrote the words.
  const auto low = static_cast<unsigned>(sampleBuffer[2 * i]);
  const auto high = static_cast<unsigned>(sampleBuffer[2 * i + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}
