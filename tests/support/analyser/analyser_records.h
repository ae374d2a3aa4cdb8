#pragma once
// KORVAN's shared records as a fresh start leaves them: the setup record and
// the spectrum at their defaults, the input uncalibrated.
#include "analyser/analyser_setup.h"
#include "analyser/spectrum_data.h"

inline void resetAnalyserRecords() {
  setup = AnalyserSetup{};
  spectrum = SpectrumData{};
  zeroDbVolts = 1.0;
}
