// What one block costs on the screen: removing and redrawing the measured
// curve of the densest band grid, and a display refresh with nothing new.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"

namespace {

void prepareCurve() {
  initGraphicsMode();
  setup.yAxisLog = 1;
  setup.yMax = 0;
  setup.yMin = -100;
  setup.pixelsPerDecade = computePixelsPerDecade();
  soundCard.powerFloor = 1e-28;
  // 215 bands of 1/24 octave with a ragged spectrum: many turning points.
  spectrum.firstBand = 0;
  spectrum.bandCount = 215;
  for (int k = 0; k < 215; ++k) {
    spectrum.bandCentre[k] = std::pow(10.0, (92 + k) / 80.0);
    spectrum.averagedPower[k] = std::pow(10.0, -2.0 - (k * 37 % 11) * 0.4);
  }
}

void BM_EraseAndRedrawCurve(benchmark::State& state) {
  prepareCurve();
  CurvePointCache kept;
  for (auto _ : state) {
    drawSpectrumCurve(false, &kept);
    drawSpectrumCurve(false, &kept);
  }
  closeGraphicsMode();
}
BENCHMARK(BM_EraseAndRedrawCurve);

void BM_HeadlessDisplayRefresh(benchmark::State& state) {
  for (auto _ : state) displayRefresh();
}
BENCHMARK(BM_HeadlessDisplayRefresh);

}  // namespace
