/*
 * Shows a running mean of triggered traces of 512 samples. Each step finds where the trace starts
 * in the new block, paints over the old curve, adds the new samples to the mean and draws the
 * result. The mean is kept between calls in spectrum.bandPower, so computing a spectrum in between
 * would overwrite it.
 */
#include "analyser/analysis/time_signal.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/sample_value.h"
#include "analyser/analysis/trigger_search.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/graphics.h"

namespace {

constexpr int tracePoints = 512;

// The trace lives in the band array, which the time view does not use.
double* trace() {
  return spectrum.bandPower;
}

int traceColumn(int k) {
  return static_cast<int>(plotWidth * k / static_cast<double>(tracePoints));
}

int traceRow(double rowsPerPercent, double value) {
  // Full scale 32768 counts as 100 percent. With limits 100 and -100 there are 340 / 200 = 1.7
  // rows per percent, so the value 16384 (50 percent) lies at row 85 of the plot.
  return static_cast<int>(rowsPerPercent * (setup.yMax - value / 327.68));
}

}  // namespace

void timeSignalStep(std::int16_t n) {
  const int start = findTraceStart(setup.triggerMode, setup.blockSize);
  // The old curve is redrawn from the stored mean, so this has to come before the values change;
  // otherwise it would miss the pixels drawn last time.
  if (setup.curveShown == 1) drawTimeTrace(plotColor);
  double* values = trace();
  if (n == 0)
    for (int k = 0; k < tracePoints; ++k) values[k] = 0.0;
  // Running mean: with n = 2, a stored 300 and a new sample of 600 give (300 * 2 + 600) / 3 = 400.
  for (int k = 0; k < tracePoints; ++k)
    values[k] = (values[k] * n + sampleValue(start + k)) / (n + 1);
  drawTimeTrace(traceColor);
}

void drawTimeTrace(std::int16_t color) {
  setViewport(plotLeft, plotTop, plotLeft + plotWidth, plotTop + plotHeight, true);
  setWriteMode(copyWrite);
  setDrawColor(color);
  setLineStyle(solidPattern, thinLine);
  const int range = setup.yMax - setup.yMin;
  // Equal limits can only come from a hand-edited settings file: no trace
  // rather than a division by zero.
  if (range != 0) {
    const double rowsPerPercent = static_cast<double>(plotHeight) / range;
    const double* values = trace();
    int x0 = traceColumn(0);
    int y0 = traceRow(rowsPerPercent, values[0]);
    for (int k = 0; k < tracePoints - 1; ++k) {
      const int x1 = traceColumn(k + 1);
      const int y1 = traceRow(rowsPerPercent, values[k + 1]);
      drawLine(x0, y0, x1, y1);
      x0 = x1;
      y0 = y1;
    }
  }
  setWriteMode(copyWrite);
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
  setDrawColor(accentColor);
}
