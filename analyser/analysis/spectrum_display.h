#pragma once
// The spectrum curve, the compare curve and the Max/Avg readout, from the
// analyser's records: the bands, the setup's axis and the input's volts.
#include <cstdint>

#include "analyser/analysis/plot_curve.h"

// What the measured curve's segments are computed from: its points and the
// mapping (none: no curve). Two equal sources give the same segments.
struct CurveSource {
  bool any = false;
  int first = 0, count = 0;
  PlotMapping mapping;
  double centre[maxBands];
  double power[maxBands];
};

// The measured curve's change not yet drawn: from the curve on the screen
// to the one to show. The blocks' changes join up, each erasing the curve
// the one before drew, so one change from the first block's erased curve
// to the last block's drawn one draws what all of them would have.
struct CurveChange {
  bool pending = false;
  CurveSource shown, wanted;
  // Their segments when it is drawn: of their own, as it can be drawn in the
  // midst of another curve's drawing.
  CurveSegment from[maxBands], to[maxBands];
};

// The measured curve of a run of blocks: its points and the change put off.
// The run that updates the display block by block owns it; a change still
// put off when it goes is drawn then, so that no drawing outlives it.
struct MeasuredCurve {
  MeasuredCurve() = default;
  MeasuredCurve(const MeasuredCurve&) = delete;
  MeasuredCurve& operator=(const MeasuredCurve&) = delete;
  ~MeasuredCurve();
  CurvePointCache points;
  CurveChange change;
};

// The measured curve (drawn by XOR, so a second draw removes it) or the
// compare curve; the measured one's points come through kept where its
// drawer keeps them.
void drawSpectrumCurve(bool compare, CurvePointCache* kept = nullptr);
// The new block joins the average (accumulateAverage), the readout and the
// curve show the average so far.
void updateSpectrumDisplay(MeasuredCurve& curve, std::int16_t n);
// The segments of the measured curve as it is drawn now, and of the held
// curve through powers, drawn as the measured one is (held at the floor,
// divided by the reference while it applies, at the input's volts); each
// returns their number. Their points come through the curve's cache.
int measuredCurveSegments(CurvePointCache& kept, CurveSegment* segments);
int heldCurveSegments(double* powers, CurvePointCache& kept, CurveSegment* segments);
// Empties the Max/Avg readout field above the plot.
void clearReadout();
