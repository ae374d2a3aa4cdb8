#pragma once
// A block of samples for the tests of the level meter and the time view:
// sampleBuffer points into it, in the format the card's DSP version gives.
#include <cstdint>
#include <vector>

#include "soundcard/card_capabilities.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

class SampleBlock {
 public:
  // dspVersion 4.0 and above: 16-bit samples on channel 5; below: 8-bit.
  explicit SampleBlock(double dspVersion) : bytes_(65536, 0), saved_(sampleBuffer) {
    soundCard.dspVersion = dspVersion;
    soundCard.dma16 = 5;
    sampleBuffer = bytes_.data();
    fill(0, 32768, 0);
  }
  ~SampleBlock() { sampleBuffer = saved_; }
  SampleBlock(const SampleBlock&) = delete;
  SampleBlock& operator=(const SampleBlock&) = delete;

  // Sample i on the 16-bit scale; 8-bit blocks keep its high byte.
  void set(int i, int value) {
    if (!cardCapabilities().sixteenBitPath) {
      bytes_[i] = static_cast<std::uint8_t>(value / 256 + 128);
    } else {
      const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
      bytes_[2 * i] = static_cast<std::uint8_t>(word & 0xFF);
      bytes_[2 * i + 1] = static_cast<std::uint8_t>(word >> 8);
    }
  }
  void setByte(int i, std::uint8_t byte) { bytes_[i] = byte; }
  void fill(int from, int to, int value) {
    for (int i = from; i < to; ++i) set(i, value);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint8_t* saved_;
};
