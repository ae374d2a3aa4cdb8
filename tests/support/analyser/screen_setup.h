#pragma once
// The settings the screen tests start from: 44.1 kHz in Hanning blocks of
// 4096 samples, a logarithmic axis from -100 to 0 dB, 20 averages and the
// plot's decade width; an empty spectrum with the matching line spacing.
#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "tests/support/analyser/analyser_records.h"

inline void resetScreenSetup() {
  resetAnalyserRecords();
  setup.sampleRate = 44100;
  setup.blockSize = 4096;
  std::strcpy(setup.windowName, "Hanning");
  setup.yAxisLog = 1;
  setup.yMax = 0;
  setup.yMin = -100;
  setup.maxAverages = 20;
  setup.pixelsPerDecade = computePixelsPerDecade();
  spectrum.lineSpacing = 44100.0 / 4096;
}
