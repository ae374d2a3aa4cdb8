#pragma once
// The peak hold: per band the largest band power of a single block since the
// hold was switched on or the last Start, drawn in XOR beside the measured
// curve, so that neither it nor the compare curve nor the grid is damaged.
// The hold is an object of the program that owns the measurement screen; it
// passes it to every step that changes the hold or draws the measured curve.
#include "analyser/analysis/plot_curve.h"
#include "analyser/spectrum_data.h"

struct PeakHold {
  bool on = false;
  int blocks = 0;  // blocks taken since the hold began; none: nothing to show
  double power[maxBands] = {};
  // The curve on the screen before the block, as notePeakHoldCurve found it.
  CurveSegment shown[maxBands] = {};
  int shownCount = 0;
  // The points of the measured curve and of the held one as the hold
  // computes their segments, block by block.
  CurvePointCache measuredPoints, heldPoints;
};

// 'h': on starts an empty hold; off takes its curve away.
void switchPeakHold(PeakHold& hold);
// Start: the hold begins again (its curve goes).
void restartPeakHold(PeakHold& hold);
// A block: notePeakHoldCurve before the measured curve moves (it notes the
// curve on the screen), updatePeakHold after: every band keeps the larger of
// its peak and the block's power, and the curve follows.
void notePeakHoldCurve(PeakHold& hold);
void updatePeakHold(PeakHold& hold);
// Draws the measured curve, and the peak-hold curve while there is one; a
// second call removes both. For the plot's redraws and the changes that take
// the measured curve away.
void drawMeasuredCurves(PeakHold& hold);
