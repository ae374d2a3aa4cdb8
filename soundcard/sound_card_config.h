#pragma once
// The sound card as BLASTER.ENV describes it: written once at start, read by
// every part that talks to the card. Only the record lives here, so that a
// program that reads it (the spectrum-file writer's power floor) links none
// of the card's code.
#include <cstdint>

struct SoundCardConfig {
  std::uint16_t basePort = 0;
  std::uint16_t mixerPort = 0;          // index at +4, data at +5
  double dspVersion = 0.0;              // major + minor / 100
  std::uint8_t dma8 = 0;                // 0..3, 8 = none
  std::uint8_t dma16 = 0;               // 5..7, 8 = none
  std::uint16_t dspResetPort = 0;       // basePort + 0x06, set by deriveDspPorts
  std::uint16_t dspReadPort = 0;        // basePort + 0x0A
  std::uint16_t dspWritePort = 0;       // basePort + 0x0C
  std::uint16_t dspReadStatusPort = 0;  // basePort + 0x0E
  double powerFloor = 0.0;              // powerFloorOf(dma16)
};

extern SoundCardConfig soundCard;
