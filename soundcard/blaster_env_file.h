#pragma once
// BLASTER.ENV, the settings file of the card that KORSET writes and KORVAN
// reads into soundCard.
#include <cstdint>

// The floor of the band powers, by the settings file's own rule: 1e-14 when
// its High-DMA value is 8 or more (no 16-bit channel), else 1e-28, whatever
// path the DSP version chooses.
double powerFloorOf(std::uint8_t dma16);

// KORVAN: reads BLASTER.ENV, derives the DSP ports, resets the DSP; ends the
// program with exit code 1 and its message when that fails.
void readSoundCardConfig();
// KORSET: writes BLASTER.ENV from soundCard (beside the old one, then renamed).
// Returns 0 on success, non-zero when the file could not be written.
int writeSoundCardConfig();
