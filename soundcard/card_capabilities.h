#pragma once
// What the card can do by its DSP version, and what the card the settings
// file describes can do.
#include <cstdint>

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
