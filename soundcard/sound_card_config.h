#pragma once
// The sound card as BLASTER.ENV describes it: written once at start, read by
// every part that talks to the card, and what the card can do by its DSP
// version.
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
  double powerFloor = 0.0;              // powerFloorOf(dma16)
};

extern SoundCardConfig soundCard;

// Sets the four DSP ports from basePort.
void deriveDspPorts();

// The floor of the band powers, by the settings file's own rule: 1e-14 when
// its High-DMA value is 8 or more (no 16-bit channel), else 1e-28, whatever
// path the DSP version chooses.
double powerFloorOf(std::uint8_t dma16);

// The mixer chip a DSP version comes with.
enum class MixerChip { none, ct1345, ct1745 };

struct CardCapabilities {
  // From DSP 4.00: 16-bit signed samples on the high DMA channel; below,
  // 8-bit unsigned samples on the low one.
  bool sixteenBitPath = false;
  MixerChip mixer = MixerChip::none;  // CT1345 on DSP 3.xx, CT1745 from 4.00
  int levelStep = 4;                  // dB per step of the mixer's volume fields
  std::uint16_t fixedSampleRate = 0;  // below DSP 3.00 the only rate it records at, else 0
};

// What a card with this DSP version can do (the 16-bit path given a 16-bit
// channel).
CardCapabilities capabilitiesOf(double dspVersion);
// What the card soundCard describes can do: the 16-bit path needs its DSP
// version and a 16-bit channel (5-7); without one a card of DSP 4.00 or
// above records on the 8-bit path, with its own mixer and level steps. The
// sample format and the page of the sample buffer follow the path; the
// mixer and the calibration file follow the DSP version.
CardCapabilities cardCapabilities();
