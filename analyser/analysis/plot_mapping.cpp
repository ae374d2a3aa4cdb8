#include "analyser/analysis/plot_mapping.h"

#include <cmath>
#include <initializer_list>

#include "analyser/screen_layout.h"

namespace {

// Far enough outside the plot to be clipped, small enough for any line.
constexpr double pixelLimit = 30000.0;

// Truncates toward zero; values beyond the screen (a power of 0 on the dB
// axis, say) are held at a distance where the clipping removes them.
int toPixel(double value) {
  if (std::isnan(value)) return static_cast<int>(pixelLimit);
  if (value > pixelLimit) value = pixelLimit;
  if (value < -pixelLimit) value = -pixelLimit;
  return static_cast<int>(value);
}

}  // namespace

int frequencyColumn(double frequency, double pixelsPerDecade) {
  return toPixel(std::log10(frequency / axisMinFrequency) * pixelsPerDecade);
}

int amplitudeRow(double a, int yMax, int yMin) {
  int range = static_cast<std::int16_t>(yMax - yMin);
  if (range == 0) range = 1;  // a hand-edited empty range must not divide by zero
  return toPixel((yMax - a) * plotHeight / range);
}

double axisQuantity(double power, AxisQuantity quantity) {
  switch (quantity) {
    case AxisQuantity::decibels:
      return 10.0 * std::log10(power);
    case AxisQuantity::ohms:
      return std::sqrt(power);
    case AxisQuantity::percent:
      return 100.0 * std::sqrt(power);
    case AxisQuantity::millivolts:
      break;
  }
  return 1000.0 * std::sqrt(power);
}

int powerRow(double power, const PlotMapping& mapping) {
  return amplitudeRow(axisQuantity(power, mapping.quantity), mapping.yMax, mapping.yMin);
}

std::int16_t yDivisionsOf(int yMax, int yMin, bool logAxis) {
  int range = yMax - yMin;
  int divisions = 0;
  if (logAxis) {
    divisions = range / 10;
    if (divisions < 4) divisions = range / 5;
    if (divisions > 7) divisions = divisions / 2;
  } else if (range > 0) {
    int step = 1;
    for (int decade = 1; range / step > 7; decade *= 10) {
      for (int factor : {1, 2, 5}) {
        step = factor * decade;
        if (range / step <= 7) break;
      }
    }
    divisions = range / step;
  }
  return static_cast<std::int16_t>(divisions > 0 ? divisions : 0);
}

int divisionRow(int i, int divisions) {
  return plotTop + (i * plotHeight) / divisions;
}
