#pragma once
// The band-domain record shared by the analysis, the display, the files and
// the modes.
#include <cstdint>

constexpr int maxBands = 512;

struct SpectrumData {
  double lineSpacing = 0.0;
  double lowestBandCentre = 0.0;
  std::int16_t firstBand = 0;
  std::int16_t bandCount = 0;
  double bandCentre[maxBands] = {};
  double bandPower[maxBands] = {};
  double averagedPower[maxBands] = {};
  double referencePower[maxBands] = {};
  std::int16_t compareCount = 0;
  double compareFrequency[maxBands] = {};
  double compareValue[maxBands] = {};
  double maxValue = 0.0;
  double maxFrequency = 0.0;
  double averageValue = 0.0;
};

extern SpectrumData spectrum;

// The volts of band power 1 at the current input setting, as the input's
// calibration gives them; 1.0 uncalibrated.
extern double zeroDbVolts;
