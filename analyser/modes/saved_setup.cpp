#include "analyser/modes/saved_setup.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"

namespace {

// Only the fields the two copies below name are kept in it.
AnalyserSetup saved;

// The fields the band grid is built from.
void copyGridFields(AnalyserSetup& to, const AnalyserSetup& from) {
  to.bandsPerDecade = from.bandsPerDecade;
  to.blockSize = from.blockSize;
  to.sampleRate = from.sampleRate;
}

void copyDisplayAndInputFields(AnalyserSetup& to, const AnalyserSetup& from) {
  to.yAxisLog = from.yAxisLog;
  to.yMax = from.yMax;
  to.yMin = from.yMin;
  to.inputLevel = from.inputLevel;
  to.inputIsMic = from.inputIsMic;
  to.averageOnce = from.averageOnce;
  to.maxAverages = from.maxAverages;
  to.fileType = from.fileType;
  to.resultType = from.resultType;
  to.windowType = from.windowType;
}

// Bands and sampling rate agree before the other fields are copied.
void copySetup(AnalyserSetup& to, const AnalyserSetup& from) {
  copyGridFields(to, from);
  buildFrequencyAxis();
  copyDisplayAndInputFields(to, from);
}

}  // namespace

void saveSetup() {
  copySetup(saved, setup);
}

void restoreSetup() {
  copySetup(setup, saved);
}
