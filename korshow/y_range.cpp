/*
 * Chooses the limits of the amplitude axis and moves them by key. Fitting first sets the kind of
 * axis, then gathers the finite values of the curves, and from their range picks whole divisions
 * or, for Ohm, whole decades. On an Ohm axis the limits are powers of ten, not values, so a value
 * must pass through axisPosition before it is compared with them.
 */
#include "korshow/y_range.h"

#include <algorithm>
#include <cmath>

#include "analyser/analysis/amplitude_steps.h"
#include "analyser/analysis/plot_mapping.h"
#include "korshow/show.h"
#include "korshow/show_view.h"

namespace {

constexpr int fewestDivisions = 4;
constexpr int mostDivisions = 7;
constexpr int mostDecades = 6;

bool isLogAxis(AxisKind axis) {
  return axis == decibelAxis;
}

// The analyser's steps of the axis: the dB list or the linear one.
StepList axisSteps(AxisKind axis) {
  return stepListOf(isLogAxis(axis));
}

// The first step of the dB list is 5 dB; KORSHOW starts at 10.
int firstFittingStep(AxisKind axis) {
  return isLogAxis(axis) ? 1 : 0;
}

// Needs low above 0 because of the logarithms. Values from 3 to 250 give the limits 0 and 3, that
// is 1 to 1000 Ohm.
AxisLimits fitDecades(double low, double high) {
  AxisLimits limits{static_cast<int>(std::ceil(std::log10(high))),
                    static_cast<int>(std::floor(std::log10(low)))};
  // A single value on a power of ten gives equal limits: 100 alone would be 2 to 2, and becomes 2
  // to 3.
  if (limits.yMax <= limits.yMin) limits.yMax = limits.yMin + 1;
  // Beyond six decades the top is held and the smallest values fall off.
  limits.yMin = std::max(limits.yMin, limits.yMax - mostDecades);
  return limits;
}

// Whole divisions of step around low..high, widened to at least four.
bool fitSteps(int step, double low, double high, AxisLimits& limits) {
  limits.yMax = static_cast<int>(std::ceil(high / step)) * step;
  limits.yMin = static_cast<int>(std::floor(low / step)) * step;
  if ((limits.yMax - limits.yMin) / step > mostDivisions) return false;
  // Divisions are added below and above in turn, below first. With step 10, values from -12 to -3
  // start as -20 to 0 and end as -30 to 10.
  for (bool below = true; (limits.yMax - limits.yMin) / step < fewestDivisions; below = !below) {
    if (below)
      limits.yMin -= step;
    else
      limits.yMax += step;
  }
  return true;
}

}  // namespace

AxisLimits fitAxisLimits(AxisKind axis, double low, double high) {
  if (axis == ohmAxis) return fitDecades(low, high);
  const StepList list = axisSteps(axis);
  AxisLimits limits;
  // The first step in the list that needs no more than seven divisions is taken.
  for (int i = firstFittingStep(axis); i <= list.last; ++i) {
    if (fitSteps(list.steps[i], low, high, limits)) return limits;
  }
  // Wider than the widest range: the top stays, the bottom falls off.
  const int step = list.steps[list.last];
  limits.yMax = static_cast<int>(std::ceil(high / step)) * step;
  limits.yMin = limits.yMax - mostDivisions * step;
  return limits;
}

AxisLimits fitAxisAround(AxisKind axis, double low, double high, double focusLow,
                         double focusHigh) {
  const AxisLimits all = fitAxisLimits(axis, low, high);
  // An Ohm axis is never centred anew, and neither is one that already holds all values.
  if (axis == ohmAxis || (all.yMin <= low && all.yMax >= high)) return all;
  const StepList list = axisSteps(axis);
  const int step = list.steps[list.last];
  const double middle = (focusLow + focusHigh) / 2.0;
  AxisLimits limits;
  // Half the range is added to the middle and rounded up to a whole step, so the limits stay on
  // multiples of it. With step 20 and middle 0, 70 rounds up to 80 and the axis runs from -60 to
  // 80.
  limits.yMax = static_cast<int>(std::ceil((middle + mostDivisions * step / 2.0) / step)) * step;
  limits.yMin = limits.yMax - mostDivisions * step;
  return limits;
}

namespace {

// Starts inverted, low above high, which marks it as empty; the first value taken sets both ends.
struct ValueRange {
  double low = HUGE_VAL;
  double high = -HUGE_VAL;
  void take(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  bool empty() const { return low > high; }
};

// The range of what file f shows on the view's axis.
ValueRange curveRange(const Show& show, int f) {
  ValueRange range;
  for (std::size_t b = 0; b < show.bands.size(); ++b) {
    double value = 0.0;
    if (!viewValue(show, f, static_cast<int>(b), value)) continue;
    // Levels reach this point unchecked and may be infinite, which cannot be turned into integer
    // limits. Ohm values must also be above 0 for the logarithm.
    if (!std::isfinite(value) || (show.view.axis == ohmAxis && !(value > 0.0))) continue;
    range.take(value);
  }
  return range;
}

}  // namespace

// The difference view keeps the cursor's curve in sight; the others keep
// the top.
void fitViewToCurves(Show& show) {
  // The axis must be set before the ranges are gathered, since curveRange reads it to decide which
  // values count.
  show.view.axis = axisOfView(show);
  ValueRange all;
  for (std::size_t f = 0; f < show.files.size(); ++f) {
    const ValueRange curve = curveRange(show, static_cast<int>(f));
    if (curve.empty()) continue;
    all.take(curve.low);
    all.take(curve.high);
  }
  // With nothing to show, a harmless value stands in: 1 Ohm gives the decade from 0 to 1, and 0 dB
  // at step 10 gives -20 to 20.
  if (all.empty()) all.low = all.high = show.view.axis == ohmAxis ? 1.0 : 0.0;
  // An empty focus means that no curve is to be kept in sight, either outside the difference view
  // or because the selected curve has no values.
  const ValueRange focus =
      show.view.difference ? curveRange(show, show.view.selected) : ValueRange{};
  const AxisLimits limits =
      focus.empty() ? fitAxisLimits(show.view.axis, all.low, all.high)
                    : fitAxisAround(show.view.axis, all.low, all.high, focus.low, focus.high);
  show.view.yMax = limits.yMax;
  show.view.yMin = limits.yMin;
}

bool valuesOffAxis(const Show& show) {
  for (std::size_t f = 0; f < show.files.size(); ++f) {
    const ValueRange curve = curveRange(show, static_cast<int>(f));
    if (curve.empty()) continue;
    // The two ends of the range are enough, as the values between them cannot lie further out.
    if (axisPosition(show.view, curve.low) < show.view.yMin ||
        axisPosition(show.view, curve.high) > show.view.yMax)
      return true;
  }
  return false;
}

int axisDivisions(const ShowView& view) {
  if (view.axis == ohmAxis) return view.yMax - view.yMin;
  return yDivisionsOf(view.yMax, view.yMin, isLogAxis(view.axis));
}

double axisPosition(const ShowView& view, double value) {
  return view.axis == ohmAxis ? std::log10(value) : value;
}

void adjustAxis(ShowView& view, AxisKey key) {
  const int divisions = axisDivisions(view);
  // One division in axis units, which is one decade for Ohm; without divisions the shift falls
  // back to 1.
  const int shift = divisions > 0 ? (view.yMax - view.yMin) / divisions : 1;
  if (key == shiftUp || key == shiftDown) {
    const int by = key == shiftUp ? shift : -shift;
    view.yMax += by;
    view.yMin += by;
    return;
  }
  const bool wider = key == lowerLowerLimit;
  if (view.axis == ohmAxis) {
    // The top stays and the bottom moves by a decade: from 0 to 3, widening gives -1 to 3. A step
    // outside one to six decades is ignored.
    const int decades = divisions + (wider ? 1 : -1);
    if (decades >= 1 && decades <= mostDecades) view.yMin = view.yMax - decades;
    return;
  }
  const StepList list = axisSteps(view.axis);
  const int range = amplitudeRangeAfterKey(list, view.yMax, view.yMin, wider);
  // A range of 0 leaves the axis as it is.
  if (range != 0) view.yMin = view.yMax - range;
}
