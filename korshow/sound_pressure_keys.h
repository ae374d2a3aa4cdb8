#pragma once
// The keys of the sound-pressure view: the view itself with the microphone's
// sensitivity (p), a calibrator recording (c) and the microphone's
// correction file (m). Each returns the message for the command line.
#include <string>

struct Show;

std::string toggleSoundPressure(Show& show);
std::string takeCalibrator(Show& show);
std::string chooseCorrection(Show& show);
