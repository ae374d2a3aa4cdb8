#pragma once
// The amplitude axis of KORSHOW: fitted to the curves, adjusted by keys with
// the analyser's step rules.
#include "korshow/show_view.h"

struct Show;

struct AxisLimits {
  int yMax = 0;
  int yMin = 0;
};

// The limits for values from low to high. dB: 4 to 7 divisions of 10 dB,
// beyond 70 dB of 20 dB, at most 140 dB below the top (lower values fall
// off the plot). Percent: 4 to 7 divisions of the linear steps. Ohm: the
// decades (as powers of ten) that hold the values, at least one.
AxisLimits fitAxisLimits(AxisKind axis, double low, double high);

// The same where the values from low to high do not fit the widest range:
// that range, centred on focusLow..focusHigh.
AxisLimits fitAxisAround(AxisKind axis, double low, double high, double focusLow, double focusHigh);

// Sets show.view.axis and the limits for what the view shows now: all curves
// where they fit; in the difference view, where they do not, the widest range
// around the cursor's curve.
void fitViewToCurves(Show& show);
// Whether a value of a curve lies beyond the axis's limits.
bool valuesOffAxis(const Show& show);

// The divisions of the view's axis.
int axisDivisions(const ShowView& view);
// Where a value lies on the view's axis: dB and percent as they are, Ohm as
// its power of ten.
double axisPosition(const ShowView& view, double value);

// '+' raises the lower limit, '-' lowers it (the analyser's lower-limit
// adjuster, the top held); up and down shift the axis by one division.
enum AxisKey { raiseLowerLimit, lowerLowerLimit, shiftUp, shiftDown };
void adjustAxis(ShowView& view, AxisKey key);
