#include "analyser/analysis/peak_hold.h"

#include <algorithm>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/screen_layout.h"

PeakHold peakHold;

namespace {

CurveSegment erasedSegments[maxBands];
CurveSegment drawnSegments[maxBands];

bool holdHasCurve() {
  return peakHold.on && peakHold.blocks > 0;
}

// The curve is on the screen with the measured one.
bool holdCurveShown() {
  return holdHasCurve() && setup.curveShown == 1 && setup.triggerMode == TriggerMode::spectrum;
}

// Drawn a second time, the curve is gone.
void toggleHoldCurve() {
  const int count = measuredCurveSegments(peakHold.power, drawnSegments);
  redrawXorCurve(peakHoldColor, nullptr, 0, drawnSegments, count);
}

void removeHoldCurve() {
  if (holdCurveShown()) toggleHoldCurve();
  peakHold.blocks = 0;
}

}  // namespace

void switchPeakHold() {
  removeHoldCurve();
  peakHold.on = !peakHold.on;
}

void restartPeakHold() {
  removeHoldCurve();
}

void updatePeakHold() {
  if (!peakHold.on) return;
  const int erased = holdCurveShown() ? measuredCurveSegments(peakHold.power, erasedSegments) : 0;
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    const double power = spectrum.bandPower[k];
    peakHold.power[k] = peakHold.blocks == 0 ? power : std::max(peakHold.power[k], power);
  }
  ++peakHold.blocks;
  const int drawn = measuredCurveSegments(peakHold.power, drawnSegments);
  redrawXorCurve(peakHoldColor, erasedSegments, erased, drawnSegments, drawn);
}

void drawMeasuredCurves() {
  drawSpectrumCurve(false);
  if (holdHasCurve()) toggleHoldCurve();
}
