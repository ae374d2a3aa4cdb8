#pragma once
// The value of every curve at every band in the view the keys choose, and
// the units and levels that follow from it.
#include <string>

#include "korshow/show.h"

bool showsImpedance(const Show& show);
// The axis the view needs: dB for spectra, Ohm or percent for impedances.
AxisKind axisOfView(const Show& show);

// The value of file f at union band b as the view shows it: weighting, sound
// pressure (less the microphone's correction) and difference applied. False
// where the file (or, for the difference, the first file) has no such band.
bool viewValue(const Show& show, int f, int b, double& value);

// Whether the sound-pressure view applies to file f (calibrated, a
// sensitivity known).
bool inSoundPressure(const Show& show, int f);

// The sum of the band powers of file f, weighted and in sound pressure as the
// view is, in dB; the difference is not applied.
double overallLevel(const Show& show, int f);
// The weighting as the units name it: "(A)", "(C)"; empty for Z.
std::string weightingSuffix(const ShowView& view);
// Its unit: "dB", "dBV", "dB SPL", with the weighting: "dB(A) SPL".
std::string levelUnit(const Show& show, int f);
