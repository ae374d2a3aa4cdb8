#include "analyser/analysis/peak_hold.h"

#include <algorithm>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/spectrum_display.h"

PeakHold peakHold;

namespace {

CurveSegment measuredSegments[maxBands];
CurveSegment shownSegments[maxBands];  // the curve on the screen before the block
int shownCount = 0;
CurveSegment newSegments[maxBands];

bool holdHasCurve() {
  return peakHold.on && peakHold.blocks > 0;
}

// The curve is on the screen with the measured one.
bool holdCurveShown() {
  return holdHasCurve() && setup.curveShown == 1 && setup.triggerMode == TriggerMode::spectrum;
}

// The segments of the hold where they differ from the measured curve's: where
// the two lie on one another only the measured curve is drawn, so that XOR
// drawing does not mix their colours along a steady signal.
int holdSegments(CurveSegment* segments) {
  const int measured = measuredCurveSegments(measuredSegments);
  const int count = heldCurveSegments(peakHold.power, segments);
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (i < measured && segments[i] == measuredSegments[i]) continue;
    segments[kept++] = segments[i];
  }
  return kept;
}

// Drawn a second time, the curve is gone.
void toggleHoldCurve() {
  drawCurve(CurveKind::held, newSegments, holdSegments(newSegments));
}

void removeHoldCurve() {
  if (holdCurveShown()) toggleHoldCurve();
  peakHold.blocks = 0;
}

}  // namespace

// The compare curve is copied over the XOR curves, as at the end of a
// measurement: where the hold went, it is whole again.
void switchPeakHold() {
  const bool shown = holdCurveShown();
  removeHoldCurve();
  peakHold.on = !peakHold.on;
  if (shown && (setup.fileType & 1) != 0) drawSpectrumCurve(true);
}

void restartPeakHold() {
  removeHoldCurve();
}

void notePeakHoldCurve() {
  shownCount = holdCurveShown() ? holdSegments(shownSegments) : 0;
}

void updatePeakHold() {
  if (!peakHold.on) return;
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    const double power = spectrum.bandPower[k];
    peakHold.power[k] = peakHold.blocks == 0 ? power : std::max(peakHold.power[k], power);
  }
  ++peakHold.blocks;
  const int count = holdSegments(newSegments);
  replaceXorCurve(CurveKind::held, shownSegments, shownCount, newSegments, count);
  shownCount = 0;
}

void drawMeasuredCurves() {
  drawSpectrumCurve(false);
  if (holdHasCurve()) toggleHoldCurve();
}
