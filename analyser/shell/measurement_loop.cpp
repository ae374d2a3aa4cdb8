/*
 * Takes sample blocks one after another, analyses and draws each, and stops when the averages are
 * done, the stop key is pressed or a block fails to arrive. Spectrum and time view share the loop
 * and part ways in analyseBlock.
 */
#include "analyser/shell/measurement_loop.h"

#include <optional>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/peak_hold.h"
#include "analyser/analysis/spectrum_computation.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/analysis/time_signal.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/metered_measurement.h"
#include "analyser/screen/level_acquisition.h"
#include "analyser/screen/main_screen.h"
#include "analyser/text_fields.h"
#include "platform/keyboard.h"

namespace {

// Bit 0 of fileType stands for the compare file: 1 (Compare) and 3 (Comp/Ref) have it, 0 and 2 do
// not.
bool compareCurveShown() {
  return setup.triggerMode == TriggerMode::spectrum && (setup.fileType & 1) != 0;
}

// The stop key is looked at only between blocks; extended keys are read
// whole so that their scan code is never taken for a letter.
bool stopKeyPressed() {
  bool stop = false;
  // Empties the whole queue, so an S counts even when other keys follow it.
  while (keyWaiting()) {
    readKey();
    if (lastKey == 'S' || lastKey == 's') stop = true;
  }
  return stop;
}

void analyseBlock(std::int16_t n, PeakHold& hold, BandEdgeCache& edges, MeasuredCurve& curve) {
  if (setup.triggerMode == TriggerMode::spectrum) {
    computeSpectrum(edges);
    notePeakHoldCurve(hold);
    updateSpectrumDisplay(curve, n);
    updatePeakHold(hold);
  } else {
    timeSignalStep(n);
  }
  setup.curveShown = 1;
}

}  // namespace

void runMeasurement(PeakHold& hold, bool withLevelMeter) {
  showCommandLine("Measuring! Select <S>top to end measurement [S]");
  showField(0, 447, 8, "Stop");
  restartPeakHold(hold);
  // With the sound level meter the blocks follow one another without a gap.
  std::optional<MeteredMeasurement> metered;
  // Left empty without the meter; each later use tests for that.
  if (withLevelMeter) metered.emplace();
  BandEdgeCache edges;
  MeasuredCurve curve;
  std::int16_t n = 0;
  while (n < setup.maxAverages) {
    const bool landed =
        metered ? metered->acquire() : acquireWithLevel(static_cast<std::int16_t>(setup.blockSize));
    // Leaves the loop, not the method, so the meter is still finished and the fields are reset.
    if (!landed) break;
    if (metered) metered->measure();
    analyseBlock(n, hold, edges, curve);
    if (metered) metered->afterAnalysis(setup.triggerMode == TriggerMode::spectrum);
    ++n;
    showAveragingField(setup.averageOnce, n, setup.maxAverages);
    // When averaging continuously with maxAverages 8, the eighth block shows 8 and the count
    // begins again at 0. With averageOnce set, n stays 8 and the loop ends.
    if (n == setup.maxAverages && setup.averageOnce == 0) {
      n = 0;
      if (compareCurveShown()) drawSpectrumCurve(true);
    }
    // Must follow the restart above, which would otherwise set n back to 0 and lose the stop.
    if (stopKeyPressed()) n = setup.maxAverages;
  }
  if (metered) metered->finish();
  if (compareCurveShown()) drawSpectrumCurve(true);
  showField(0, 447, 8, "Start");
  showAveragingField(setup.averageOnce, 0, setup.maxAverages);
}
