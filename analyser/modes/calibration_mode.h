#pragma once
// The calibration mode: the FM chip's 1000 Hz tone, measured at every level
// setting of the line and the microphone input against a multimeter reading,
// gives the calibration file by which the analyser shows volts.
#include <cstdint>

#include "analyser/key_dialogue.h"

// The whole mode, from the overwrite question to the main prompt; ends with
// calibrationRequested 0. Its questions and prompts are menus of the
// caller's actions.
void runCalibration(const MenuKeyActions& actions);
// The band of the current grid centred on 1000 Hz exactly, -1 when the band
// range holds none.
std::int16_t calibrationBand();
