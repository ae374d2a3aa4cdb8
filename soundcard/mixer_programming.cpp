#include "soundcard/mixer_programming.h"

#include "soundcard/dsp_protocol.h"

namespace {

void resetMixer() {
  writeMixer(0x00, 0xFF, 0xFF);
  writeMixer(0x01, 0x11, 0xFF);
  writeMixer(0x20, 0x1B, 0xFF);
}

// CT1345: voice off, FM full, the master open only when the FM tone must be
// heard, output filter bypassed and mono, then the source and its volume.
void setUpCt1345(const MixerInput& input) {
  writeMixer(0x04, 0x00, 0xEE);
  writeMixer(0x26, 0xEE, 0xEE);
  writeMixer(0x22, input.toneHeard ? 0xEE : 0x00, 0xEE);
  writeMixer(0x0E, 0x20, 0x22);
  const int steps = input.level / input.levelStep;
  if (input.mic) {
    writeMixer(0x0C, 0x2C, 0x2E);
    writeMixer(0x0A, static_cast<std::uint8_t>(steps + 7), 0x06);
  } else {
    writeMixer(0x0C, 0x2E, 0x2E);
    // Both halves of the byte carry the value; the mask keeps three bits of each.
    writeMixer(0x2E, static_cast<std::uint8_t>((steps + 15) * 17), 0xEE);
  }
}

// CT1745: voice off, FM and master full, nothing straight to the output,
// highest input gain, automatic microphone gain, then the source switches
// and its volume (31 + level / 2 in the five-bit field).
void setUpCt1745(const MixerInput& input) {
  writeMixer(0x32, 0x00, 0xF8);
  writeMixer(0x33, 0x00, 0xF8);
  writeMixer(0x34, 0xF8, 0xF8);
  writeMixer(0x35, 0xF8, 0xF8);
  writeMixer(0x30, 0xF8, 0xF8);
  writeMixer(0x31, 0xF8, 0xF8);
  writeMixer(0x3C, 0x00, 0x1F);
  writeMixer(0x3F, 0xC0, 0xC0);
  writeMixer(0x40, 0xC0, 0xC0);
  writeMixer(0x43, 0x01, 0x01);
  const auto volume = static_cast<std::uint8_t>(4 * input.level - 8);
  if (input.mic) {
    writeMixer(0x3D, 0x01, 0x7F);
    writeMixer(0x3E, 0x01, 0x7F);
    writeMixer(0x3A, volume, 0xF8);
  } else {
    const std::uint8_t lineLeft = 0x10, lineRight = 0x08;
    writeMixer(0x3D, input.swapChannels ? lineRight : lineLeft, 0x7F);
    writeMixer(0x3E, input.swapChannels ? lineLeft : lineRight, 0x7F);
    writeMixer(0x38, volume, 0xF8);
    writeMixer(0x39, volume, 0xF8);
  }
}

}  // namespace

std::int16_t lowestMixerLevel(MixerChip chip, bool mic) {
  if (chip == MixerChip::ct1745) return -62;
  return mic ? -24 : -56;
}

void programMixer(MixerChip chip, const MixerInput& input) {
  resetMixer();
  if (chip == MixerChip::ct1345) setUpCt1345(input);
  if (chip == MixerChip::ct1745) setUpCt1745(input);
}
