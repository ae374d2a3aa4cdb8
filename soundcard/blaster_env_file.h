#pragma once
// BLASTER.ENV, the settings file of the card that KORSET writes and KORVAN
// reads into soundCard.

// KORVAN: reads BLASTER.ENV, derives the DSP ports, resets the DSP; ends the
// program with exit code 1 and its message when that fails.
void readSoundCardConfig();
// KORSET: writes BLASTER.ENV from soundCard (beside the old one, then renamed).
// Returns 0 on success, non-zero when the file could not be written.
int writeSoundCardConfig();
