#pragma once
// The sound-card record as BLASTER.ENV describes a card of the emulated
// machine: base and mixer at 220, the DSP version given, DMA 1 and dma16,
// the DSP ports derived.
#include <cstdint>

#include "soundcard/blaster_env_file.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"

constexpr std::uint16_t describedCardPort = 0x220;

inline void describeCard(double dspVersion, std::uint8_t dma16 = 5) {
  soundCard = SoundCardConfig{};
  soundCard.basePort = soundCard.mixerPort = describedCardPort;
  soundCard.dspVersion = dspVersion;
  soundCard.dma8 = 1;
  soundCard.dma16 = dma16;
  deriveDspPorts();
  soundCard.powerFloor = powerFloorOf(dma16);
}

// The default emulated SB16: DSP 4.05.
inline void describeSb16Card(std::uint8_t dma16 = 5) {
  describeCard(4.05, dma16);
}
