#pragma once
// The unit the sound level meter's levels are given in: the spectrum's own
// (dB of a full-scale sine, dBV while the input is calibrated) or dB SPL
// where a microphone's sensitivity is known.
#include <string>

struct LevelUnit {
  double offsetDb = 0.0;  // added to the dB of the full-scale convention
  std::string name = "dB";
};

LevelUnit spectrumLevelUnit();
// dB SPL from dBV with a microphone of mvPerPa millivolts per pascal.
LevelUnit soundPressureUnit(const LevelUnit& volts, double mvPerPa);
// A power (1: a full-scale sine) in the unit; powers below floor read as floor.
double levelInUnit(double power, const LevelUnit& unit, double floor);

// The meter's mean squares and peaks as powers of the spectrum: a
// full-scale sine has the mean square 0.5, the peak 1 and the power 1.
inline double powerOfMeanSquare(double meanSquare) {
  return 2.0 * meanSquare;
}
inline double powerOfPeak(double peak) {
  return 2.0 * peak * peak;
}
