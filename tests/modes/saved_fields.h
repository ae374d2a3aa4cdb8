#pragma once
// The fields of the measurement setup that the modes save and restore, as
// one comparable value.
#include <tuple>

#include "analyser/analyser_setup.h"

inline auto savedFields() {
  return std::tuple{setup.bandsPerDecade, setup.blockSize,   setup.sampleRate, setup.yAxisLog,
                    setup.yMax,           setup.yMin,        setup.inputLevel, setup.inputIsMic,
                    setup.averageOnce,    setup.maxAverages, setup.fileType,   setup.resultType,
                    setup.windowType};
}
