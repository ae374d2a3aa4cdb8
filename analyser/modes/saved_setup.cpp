#include "analyser/modes/saved_setup.h"

#include <cstdint>

#include "analyser/analysis/band_grid.h"
#include "analyser/shell/analyzer_setup.h"

namespace {

struct SavedSetup {
  std::int16_t bandsPerDecade = 0;
  std::uint16_t blockSize = 0;
  std::uint16_t sampleRate = 0;
  std::int16_t yAxisLog = 0;
  std::int16_t yMax = 0;
  std::int16_t yMin = 0;
  std::int16_t inputLevel = 0;
  std::int16_t inputIsMic = 0;
  std::int16_t averageOnce = 0;
  std::int16_t maxAverages = 0;
  std::int16_t fileType = 0;
  std::int16_t resultType = 0;
  std::int16_t windowType = 0;
};

SavedSetup saved;

}  // namespace

void saveSetup() {
  saved.bandsPerDecade = setup.bandsPerDecade;
  saved.blockSize = setup.blockSize;
  saved.sampleRate = setup.sampleRate;
  buildFrequencyAxis();
  saved.yAxisLog = setup.yAxisLog;
  saved.yMax = setup.yMax;
  saved.yMin = setup.yMin;
  saved.inputLevel = setup.inputLevel;
  saved.inputIsMic = setup.inputIsMic;
  saved.averageOnce = setup.averageOnce;
  saved.maxAverages = setup.maxAverages;
  saved.fileType = setup.fileType;
  saved.resultType = setup.resultType;
  saved.windowType = setup.windowType;
}

void restoreSetup() {
  setup.bandsPerDecade = saved.bandsPerDecade;
  setup.blockSize = saved.blockSize;
  setup.sampleRate = saved.sampleRate;
  // Bands and sampling rate agree again before the other fields return.
  buildFrequencyAxis();
  setup.yAxisLog = saved.yAxisLog;
  setup.yMax = saved.yMax;
  setup.yMin = saved.yMin;
  setup.inputLevel = saved.inputLevel;
  setup.inputIsMic = saved.inputIsMic;
  setup.averageOnce = saved.averageOnce;
  setup.maxAverages = saved.maxAverages;
  setup.fileType = saved.fileType;
  setup.resultType = saved.resultType;
  setup.windowType = saved.windowType;
}
