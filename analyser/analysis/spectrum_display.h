#pragma once
// The spectrum curve, the compare curve and the Max/Avg readout.
#include <cstdint>

// The measured curve (drawn by XOR, so a second draw removes it) or the
// compare curve.
void drawSpectrumCurve(bool compare);
// n blocks are already in averagedPower: n = 0 starts a new cycle from
// bandPower, otherwise bandPower joins the mean with weight 1 / (n + 1).
void accumulateAverage(std::int16_t n);
// The new block joins the average (accumulateAverage), the readout and the
// curve show the average so far.
void updateSpectrumDisplay(std::int16_t n);
// One line of a curve, in the plot's coordinates.
struct CurveSegment {
  int x1, y1, x2, y2;
  bool operator==(const CurveSegment&) const = default;
};
// The segments of a curve drawn as the measured one is, through powers (one
// per band of the current range, held at the floor on the way), divided by
// the reference while it applies. Returns their number (at most maxBands).
int measuredCurveSegments(double* powers, CurveSegment* segments);
// Erases the XOR curve of the erased segments and draws the one of the drawn
// segments in color, clipped to the plot.
void redrawXorCurve(int color, const CurveSegment* erased, int erasedCount,
                    const CurveSegment* drawn, int drawnCount);
// Empties the Max/Avg readout field above the plot.
void clearReadout();
// Column of a frequency on the logarithmic axis, relative to the plot's left
// edge (0 at the lowest axis frequency, truncated).
int frequencyColumn(double frequency);
// Row of the axis quantity a (dB, ohms, percent ...) on an axis from yMin
// at the bottom to yMax at the top, relative to the plot's top edge
// (truncated; far outside the plot for values beyond it).
int amplitudeRow(double a, int yMax, int yMin);
