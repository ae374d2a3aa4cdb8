#pragma once
// The sound card as BLASTER.ENV describes it: written once at start, read by
// every part that talks to the card.
#include <cstdint>

struct SoundCardConfig {
  std::uint16_t basePort = 0;
  std::uint16_t mixerPort = 0;          // index at +4, data at +5
  double dspVersion = 0.0;              // major + minor / 100
  std::uint8_t dma8 = 0;                // 0..3, 8 = none
  std::uint8_t dma16 = 0;               // 5..7, 8 = none
  std::uint16_t dspResetPort = 0;       // basePort + 0x06
  std::uint16_t dspReadPort = 0;        // basePort + 0x0A
  std::uint16_t dspWritePort = 0;       // basePort + 0x0C
  std::uint16_t dspReadStatusPort = 0;  // basePort + 0x0E
  double powerFloor = 0.0;              // 1e-14 without a 16-bit channel, else 1e-28
};

extern SoundCardConfig soundCard;

// Sets the four DSP ports from basePort.
void deriveDspPorts();

// The path the card records on: 16-bit signed samples on dma16 from
// DSP-version 4.00 on when the record names a 16-bit channel (5-7);
// otherwise 8-bit unsigned samples on dma8. The sample format, the page of
// the sample buffer and powerFloor follow the path; the mixer, its level
// steps and the calibration file follow the DSP-version alone.
bool sixteenBitPath();

// KORVAN: reads BLASTER.ENV, derives the DSP ports, resets the DSP; ends the
// program with exit code 1 and its message when that fails.
void readSoundCardConfig();
// KORSET: writes BLASTER.ENV from soundCard (beside the old one, then renamed).
// Returns 0 on success, non-zero when the file could not be written.
int writeSoundCardConfig();
