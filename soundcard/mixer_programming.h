#pragma once
// The mixer set up for recording from one input: the register sequences of
// the CT1345 and the CT1745.
#include <cstdint>

#include "soundcard/card_capabilities.h"

struct MixerInput {
  bool mic = false;           // the microphone, else the line input
  std::int16_t level = 0;     // dB, 0 the loudest, inside the chip's range
  int levelStep = 4;          // dB per step of the CT1345's volume fields
  bool swapChannels = false;  // the CT1745's line channels exchanged
  bool toneHeard = false;     // the CT1345's master open for the FM test tone
};

// The lowest level the chip's volume field for the input can hold.
std::int16_t lowestMixerLevel(MixerChip chip, bool mic);

// Resets the mixer, then sets up the chip's recording of the input; a card
// without a mixer chip gets the reset only.
void programMixer(MixerChip chip, const MixerInput& input);
