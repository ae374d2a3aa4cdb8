/*
 * Reads single samples from the raw bytes of a block and puts them on one 16-bit scale, so that
 * callers can compare levels without knowing which format the card writes.
 */
#include "analyser/analysis/sample_value.h"

#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

SampleFormat cardSampleFormat() {
  return cardCapabilities().sixteenBitPath ? SampleFormat::signed16 : SampleFormat::unsigned8;
}

std::int16_t sampleValue(const std::uint8_t* samples, SampleFormat format, int i) {
  if (format == SampleFormat::unsigned8) return static_cast<std::int16_t>((samples[i] - 128) * 256);
  // Little-endian, as the DMA controller wrote the words.
  const auto low = static_cast<unsigned>(samples[2 * i]);
  // The bytes 0xFE 0xFF join to 0xFFFE = 65534, which the casts below turn into -2.
  const auto high = static_cast<unsigned>(samples[2 * i + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

std::int16_t sampleValue(int i) {
  return sampleValue(sampleBuffer, cardSampleFormat(), i);
}
