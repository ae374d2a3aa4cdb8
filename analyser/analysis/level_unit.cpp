#include "analyser/analysis/level_unit.h"

#include <cmath>

#include "analyser/analyser_setup.h"
#include "analyser/spectrum_data.h"

LevelUnit spectrumLevelUnit() {
  if (setup.calibrationActive == 1) return {20.0 * std::log10(zeroDbVolts), "dBV"};
  return {};
}

LevelUnit soundPressureUnit(const LevelUnit& volts, double mvPerPa) {
  // 0 dB SPL is 20 uPa, where a microphone of S mV/Pa gives S * 2e-8 V.
  return {volts.offsetDb - 20.0 * std::log10(mvPerPa * 2e-8), "dB SPL"};
}

double levelInUnit(double power, const LevelUnit& unit, double floor) {
  const double least = floor > 0 ? floor : 1e-300;
  return 10.0 * std::log10(power > least ? power : least) + unit.offsetDb;
}
