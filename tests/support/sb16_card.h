#pragma once
// The sound-card record as BLASTER.ENV describes the default emulated SB16:
// base and mixer at 220, DSP 4.05, DMA 1 and 5, the DSP ports derived.
#include <cstdint>

#include "soundcard/sound_card_config.h"

inline void describeSb16Card(std::uint8_t dma16 = 5) {
  soundCard = SoundCardConfig{};
  soundCard.basePort = soundCard.mixerPort = 0x220;
  soundCard.dspVersion = 4.05;
  soundCard.dma8 = 1;
  soundCard.dma16 = dma16;
  deriveDspPorts();
  soundCard.powerFloor = dma16 >= 8 ? 1e-14 : 1e-28;
}
