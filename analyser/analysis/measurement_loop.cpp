/*
 * Records block after block, shows the level of each and passes it to the spectrum or the time
 * view, as setup.triggerMode selects. The count n of blocks already averaged links the steps,
 * since it gives the new block its weight 1 / (n + 1). A timeout leaves the loop before the
 * analysis, so the averages stay as the last complete block left them.
 */
#include "analyser/analysis/measurement_loop.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/level_meter.h"
#include "analyser/analysis/spectrum_computation.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/analysis/time_signal.h"
#include "analyser/shell/key_dialogue.h"
#include "analyser/shell/long_message.h"
#include "analyser/shell/main_screen.h"
#include "analyser/text_fields.h"
#include "platform/keyboard.h"
#include "soundcard/block_acquisition.h"

std::int16_t overload = 0;
std::int16_t acquisitionTimedOut = 0;

namespace {

bool compareCurveShown() {
  return setup.triggerMode == 0 && (setup.fileType & 1) != 0;
}

// The stop key is looked at only between blocks; extended keys are read
// whole so that their scan code is never taken for a letter.
bool stopKeyPressed() {
  bool stop = false;
  // Empties the key queue, so that an S behind other keys still counts.
  while (keyWaiting()) {
    readKey();
    if (lastKey == 'S' || lastKey == 's') stop = true;
  }
  return stop;
}

void analyseBlock(std::int16_t n) {
  if (setup.triggerMode == 0) {
    computeSpectrum();
    updateSpectrumDisplay(n);
  } else {
    timeSignalStep(n);
  }
  // Tells the next block that a curve is on the screen and has to be removed before the new one is
  // drawn.
  setup.curveShown = 1;
}

}  // namespace

void acquireWithLevel(std::int16_t count) {
  // A measurement records the whole block, a level reading 1024 samples;
  // only what was recorded is scanned.
  const std::uint16_t samples = count == static_cast<int>(setup.blockSize) ? setup.blockSize : 1024;
  if (acquireBlock(samples, setup.sampleRate) != 0) {
    acquisitionTimedOut = 1;
    showLongMessage(acquisitionTimeoutText);
    return;
  }
  acquisitionTimedOut = 0;
  const SampleExtremes extremes = findSampleExtremes(count < samples ? count : samples);
  overload = isOverloaded(extremes);
  drawLevelBar(extremes);
}

void runMeasurement() {
  showCommandLine("Measuring! Select <S>top to end measurement [S]");
  showField(0, 447, 8, "Stop");
  std::int16_t n = 0;
  while (n < setup.maxAverages) {
    acquireWithLevel(static_cast<std::int16_t>(setup.blockSize));
    if (acquisitionTimedOut) break;
    analyseBlock(n);
    ++n;
    showAveragingField(setup.averageOnce, n, setup.maxAverages);
    // Continuous mode: with maxAverages = 4, n runs from 1 to 4 and then returns to 0, so the next
    // block starts a new mean. The stop key is tested after this reset, which would otherwise undo
    // the stop.
    if (n == setup.maxAverages && setup.averageOnce == 0) {
      n = 0;
      if (compareCurveShown()) drawSpectrumCurve(1);
    }
    if (stopKeyPressed()) n = setup.maxAverages;
  }
  if (compareCurveShown()) drawSpectrumCurve(1);
  showField(0, 447, 8, "Start");
  showAveragingField(setup.averageOnce, 0, setup.maxAverages);
}
