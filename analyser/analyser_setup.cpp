/*
 * Resets the shared setup record to its start values and keeps window index and name in step.
 */
#include "analyser/analyser_setup.h"

#include <cstring>

AnalyserSetup setup;

namespace {
// Blackman with its terminator fills windowName's 9 chars exactly.
const char* const windowNames[] = {"Uniform", "Hanning", "Hamming", "Blackman"};
}  // namespace

void setWindow(std::int16_t type) {
  setup.windowType = type;
  std::strcpy(setup.windowName, windowNames[type]);
}

void setProgramDefaults() {
  setup = AnalyserSetup{};
  setup.sampleRate = 44100;
  setWindow(1);
  setup.bandsPerDecade = 20;
  setup.blockSize = 4096;
  setup.pageFrame = 1;
}
