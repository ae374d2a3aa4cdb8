#pragma once
// Where values land on the spectrum plot, relative to its top-left corner,
// and the divisions of its amplitude axis. Every conversion to a pixel
// truncates toward zero; a value far beyond the plot lands far outside it,
// where the clipping removes it. Nothing here reads a record: each plot of
// the suite maps with its own scale and limits.
#include <cstdint>

// What the amplitude axis shows of a power ratio v: 10 log10 v, or sqrt v
// in ohms, in percent (100 sqrt v) or, calibrated, in millivolts.
enum class AxisQuantity { decibels, ohms, percent, millivolts };

// The mapping of one plot: pixels per decade of the frequency axis (which
// starts at axisMinFrequency), the amplitude axis from yMin at the bottom to
// yMax at the top, and the quantity it shows.
struct PlotMapping {
  double pixelsPerDecade = 0.0;
  int yMax = 0;
  int yMin = 0;
  AxisQuantity quantity = AxisQuantity::decibels;
};

// Column of a frequency on the logarithmic axis, relative to the plot's left
// edge (0 at the lowest axis frequency).
int frequencyColumn(double frequency, double pixelsPerDecade);
// Row of the axis quantity a (dB, ohms, percent ...) on an axis from yMin
// at the bottom to yMax at the top, relative to the plot's top edge.
int amplitudeRow(double a, int yMax, int yMin);
// The axis quantity of a power ratio.
double axisQuantity(double power, AxisQuantity quantity);
// Row of a power ratio on the mapping's amplitude axis.
int powerRow(double power, const PlotMapping& mapping);

// The divisions of an amplitude axis from yMin to yMax. A range too small
// for any division gives 0 (only the end labels); a linear range beyond
// seven divisions of 500 goes on along the 1-2-5 series.
std::int16_t yDivisionsOf(int yMax, int yMin, bool logAxis);
// Row of the intermediate label i of divisions (absolute screen row).
int divisionRow(int i, int divisions);
