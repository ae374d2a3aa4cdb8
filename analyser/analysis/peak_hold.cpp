#include "analyser/analysis/peak_hold.h"

#include <algorithm>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/spectrum_display.h"

namespace {

bool holdHasCurve(const PeakHold& hold) {
  return hold.on && hold.blocks > 0;
}

// The curve is on the screen with the measured one.
bool holdCurveShown(const PeakHold& hold) {
  return holdHasCurve(hold) && setup.curveShown == 1 && setup.triggerMode == TriggerMode::spectrum;
}

// The segments of the hold where they differ from the measured curve's: where
// the two lie on one another only the measured curve is drawn, so that XOR
// drawing does not mix their colours along a steady signal.
// (The hold's powers are held at the floor on the way.)
int holdSegments(PeakHold& hold, CurveSegment* segments) {
  CurveSegment measuredSegments[maxBands];
  const int measured = measuredCurveSegments(hold.measuredPoints, measuredSegments);
  const int count = heldCurveSegments(hold.power, hold.heldPoints, segments);
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (i < measured && segments[i] == measuredSegments[i]) continue;
    segments[kept++] = segments[i];
  }
  return kept;
}

// Drawn a second time, the curve is gone.
void toggleHoldCurve(PeakHold& hold) {
  CurveSegment segments[maxBands];
  drawCurve(CurveKind::held, segments, holdSegments(hold, segments));
}

void removeHoldCurve(PeakHold& hold) {
  if (holdCurveShown(hold)) toggleHoldCurve(hold);
  hold.blocks = 0;
}

}  // namespace

// The compare curve is copied over the XOR curves, as at the end of a
// measurement: where the hold went, it is whole again.
void switchPeakHold(PeakHold& hold) {
  const bool shown = holdCurveShown(hold);
  removeHoldCurve(hold);
  hold.on = !hold.on;
  if (shown && (setup.fileType & 1) != 0) drawSpectrumCurve(true);
}

void restartPeakHold(PeakHold& hold) {
  removeHoldCurve(hold);
}

void notePeakHoldCurve(PeakHold& hold) {
  hold.shownCount = holdCurveShown(hold) ? holdSegments(hold, hold.shown) : 0;
}

void updatePeakHold(PeakHold& hold) {
  if (!hold.on) return;
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    const double power = spectrum.bandPower[k];
    hold.power[k] = hold.blocks == 0 ? power : std::max(hold.power[k], power);
  }
  ++hold.blocks;
  CurveSegment segments[maxBands];
  const int count = holdSegments(hold, segments);
  replaceXorCurve(CurveKind::held, hold.shown, hold.shownCount, segments, count);
  hold.shownCount = 0;
}

void drawMeasuredCurves(PeakHold& hold) {
  drawSpectrumCurve(false, &hold.measuredPoints);
  if (holdHasCurve(hold)) toggleHoldCurve(hold);
}
