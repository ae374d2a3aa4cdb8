#include "analyser/analysis/spectrum_display.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/input_level.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"

namespace {

constexpr int readoutX = plotLeft + 48;  // 93
constexpr int readoutY = plotTop - 2;    // 32
constexpr int readoutWidth = 65;
// Far enough outside the plot to be clipped, small enough for any line.
constexpr double pixelLimit = 30000.0;

struct Point {
  int x, y;
};

// Truncates toward zero; values beyond the screen (a power of 0 on the dB
// axis, say) are held at a distance where the clipping removes them.
int toPixel(double value) {
  if (std::isnan(value)) return static_cast<int>(pixelLimit);
  if (value > pixelLimit) value = pixelLimit;
  if (value < -pixelLimit) value = -pixelLimit;
  return static_cast<int>(value);
}

// The axis quantity of a power ratio: dB, ohms, percent or millivolts.
double axisQuantity(double v) {
  if (setup.yAxisLog == 1) return 10.0 * std::log10(v);
  if (setup.impedanceRequested == 1) return std::sqrt(v);
  return (setup.calibrationActive == 1 ? 1000.0 : 100.0) * std::sqrt(v);
}

int valueRow(double v) {
  return amplitudeRow(axisQuantity(v), setup.yMax, setup.yMin);
}

bool referenceApplies() {
  return (setup.fileType & 2) != 0;
}

// The value of band k of powers as the measured curve and the readout show it.
double displayedPower(const double* powers, int k) {
  double v = powers[k];
  return referenceApplies() ? v / spectrum.referencePower[k] : v;
}

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The measured curve is drawn twice a block, to erase it and anew, over the
// same band centres and mostly the same values: each band keeps its last
// column and row with what they came from, compared bit for bit, and only
// one whose source differs is computed again.
struct KeptColumn {
  bool valid = false;
  double frequency, pixelsPerDecade;
  int column;
};
struct KeptRow {
  bool valid = false;
  double power;
  std::int16_t yMax, yMin, yAxisLog, impedanceRequested, calibrationActive;
  int row;
};
KeptColumn keptColumns[maxBands];
KeptRow keptRows[maxBands];

int keptColumn(int k, double frequency) {
  KeptColumn& kept = keptColumns[k];
  if (!kept.valid || !sameBits(kept.frequency, frequency) ||
      !sameBits(kept.pixelsPerDecade, setup.pixelsPerDecade))
    kept = {true, frequency, setup.pixelsPerDecade, frequencyColumn(frequency)};
  return kept.column;
}

int keptRow(int k, double power) {
  KeptRow& kept = keptRows[k];
  if (!kept.valid || !sameBits(kept.power, power) || kept.yMax != setup.yMax ||
      kept.yMin != setup.yMin || kept.yAxisLog != setup.yAxisLog ||
      kept.impedanceRequested != setup.impedanceRequested ||
      kept.calibrationActive != setup.calibrationActive)
    kept = {true,
            power,
            setup.yMax,
            setup.yMin,
            setup.yAxisLog,
            setup.impedanceRequested,
            setup.calibrationActive,
            valueRow(power)};
  return kept.row;
}

// The compare curve's point k, or the measured curve's through powers.
Point curvePoint(const double* powers, int k) {
  if (powers == nullptr)
    return {frequencyColumn(spectrum.compareFrequency[k]), valueRow(spectrum.compareValue[k])};
  return {keptColumn(k, spectrum.bandCentre[k]),
          keptRow(k, displayedPower(powers, k) * zeroDbVolts * zeroDbVolts)};
}

void clampToFloor(double* powers, int k) {
  if (powers[k] < soundCard.powerFloor) powers[k] = soundCard.powerFloor;
}

using Segment = CurveSegment;

int signOf(int v) {
  return (v > 0) - (v < 0);
}

// A segment of the measured curve that turns at its start begins one column
// further right, so that XOR drawing does not clear the shared pixel. Only
// the sign of the slope (dy / dx, or dy where dx is 0) tells a turn.
Segment measuredSegment(Point from, Point to, int& previousDirection) {
  int dx = to.x - from.x, dy = to.y - from.y;
  const int direction = dx != 0 ? signOf(dy) * signOf(dx) : signOf(dy);
  const bool turns = previousDirection * direction < 0;
  previousDirection = direction;
  if (!turns) return {from.x, from.y, to.x, to.y};
  int shift = dx != 0 ? static_cast<int>(0.5 / dx * dy) : 0;
  return {from.x + 1, from.y + shift, to.x, to.y};
}

// The segments of the compare curve (powers nullptr) or of a measured curve
// through powers, in the order they are drawn; the measured bands are held
// at the floor on the way, as drawing the curve always has. Returns their
// number (at most maxBands).
int curveSegments(double* powers, Segment* segments) {
  const bool compare = powers == nullptr;
  int points = compare ? spectrum.compareCount : spectrum.bandCount;
  int count = 0;
  Point from{};
  int previousDirection = 0;
  for (int k = spectrum.firstBand; k < points - 1; ++k) {
    if (!compare) {
      clampToFloor(powers, k);
      clampToFloor(powers, k + 1);
    }
    if (k == spectrum.firstBand) from = curvePoint(powers, k);
    Point to = curvePoint(powers, k + 1);
    segments[count++] = compare ? Segment{from.x, from.y, to.x, to.y}
                                : measuredSegment(from, to, previousDirection);
    from = to;
  }
  return count;
}

int curveSegments(bool compare, Segment* segments) {
  return curveSegments(compare ? nullptr : spectrum.averagedPower, segments);
}

// A measured curve in XOR in its colour, the compare curve copied, both
// clipped to the plot.
void beginCurve(bool compare, int color = traceColor) {
  setViewport(plotLeft, plotTop, plotLeft + plotWidth, plotTop + plotHeight, true);
  if (!compare) {
    setWriteMode(xorWrite);
    setDrawColor(color);
  } else {
    setDrawColor(compareColor);
  }
  setLineStyle(solidPattern, thinLine);
}

void endCurve() {
  setWriteMode(copyWrite);
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
}

void drawSegment(const Segment& s) {
  drawLine(s.x1, s.y1, s.x2, s.y2);
}

Segment erasedSegments[maxBands];
Segment drawnSegments[maxBands];

// Returns false when no band centre lies between 50 and 5000 Hz.
bool computeReadout() {
  spectrum.maxValue = 0.0;
  int maxIndex = 0;
  double sum = 0.0;
  int count = 0;
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    double v = displayedPower(spectrum.averagedPower, k);
    if (v > spectrum.maxValue) {
      spectrum.maxValue = v;
      maxIndex = k;
    }
    if (spectrum.bandCentre[k] >= 50.0 && spectrum.bandCentre[k] <= 5000.0) {
      sum += v;
      ++count;
    }
  }
  spectrum.averageValue = count > 0 ? sum / count : 0.0;
  spectrum.maxFrequency = spectrum.bandCentre[maxIndex];
  return count > 0;
}

const char* readoutFormat() {
  if (setup.yAxisLog == 1)
    return setup.calibrationActive == 1
               ? "Max: %+6.2f dBV @ %5.0f Hz  Avg: %+6.2f dBV (50-5000 Hz)"
               : "Max: %+6.2f dBrel @ %5.0f Hz  Avg: %+6.2f dBrel (50-5000 Hz)";
  return setup.calibrationActive == 1 ? "Max: %6.2fmV @ %5.0f Hz  Avg: %6.2fmV (50-5000 Hz)"
                                      : "Max: %6.2f %% @ %5.0f Hz  Avg: %6.2f %% (50-5000 Hz)";
}

// A power as the readout shows it: dB, percent or, calibrated, dBV and mV.
double readoutQuantity(double power) {
  double z = setup.calibrationActive == 1 ? zeroDbVolts : 1.0;
  if (setup.yAxisLog == 1) return 10.0 * std::log10(power * z * z);
  return (setup.calibrationActive == 1 ? 1000.0 : 100.0) * std::sqrt(power) * z;
}

// Without a band in the average's range only the Max part is shown.
void printReadout(bool withAverage) {
  showField(readoutX, readoutY, readoutWidth, "  ");
  const char* format = readoutFormat();
  double maxShown = readoutQuantity(spectrum.maxValue);
  if (withAverage) {
    printAt(readoutX, readoutY, format, maxShown, spectrum.maxFrequency,
            readoutQuantity(spectrum.averageValue));
  } else {
    std::string maxPart(format, std::strstr(format, "  Avg:"));
    printAt(readoutX, readoutY, maxPart.c_str(), maxShown, spectrum.maxFrequency);
  }
}

}  // namespace

int amplitudeRow(double a, int yMax, int yMin) {
  int range = static_cast<std::int16_t>(yMax - yMin);
  if (range == 0) range = 1;  // a hand-edited empty range must not divide by zero
  return toPixel((yMax - a) * plotHeight / range);
}

int frequencyColumn(double frequency) {
  return toPixel(std::log10(frequency / axisMinFrequency) * setup.pixelsPerDecade);
}

void drawSpectrumCurve(bool compare) {
  const int count = curveSegments(compare, drawnSegments);
  beginCurve(compare);
  for (int i = 0; i < count; ++i) drawSegment(drawnSegments[i]);
  endCurve();
}

void clearReadout() {
  showField(readoutX, readoutY, readoutWidth, "");
}

void accumulateAverage(std::int16_t n) {
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    if (n == 0) {
      spectrum.averagedPower[k] = spectrum.bandPower[k];
    } else {
      spectrum.averagedPower[k] = (spectrum.averagedPower[k] * n + spectrum.bandPower[k]) / (n + 1);
    }
  }
}

int measuredCurveSegments(double* powers, CurveSegment* segments) {
  return curveSegments(powers, segments);
}

// Both in XOR: a segment that stays where it was would be drawn twice over
// the same pixels, which leaves them as they are, so it is left out both
// times.
void redrawXorCurve(int color, const CurveSegment* erased, int erasedCount,
                    const CurveSegment* drawn, int drawnCount) {
  beginCurve(false, color);
  for (int i = 0; i < erasedCount || i < drawnCount; ++i) {
    if (i < erasedCount && i < drawnCount && erased[i] == drawn[i]) continue;
    if (i < erasedCount) drawSegment(erased[i]);
    if (i < drawnCount) drawSegment(drawn[i]);
  }
  endCurve();
}

// The curve of before the block is erased and the new one drawn. The
// readout lies outside the plot, so the order of the two does not matter.
void updateSpectrumDisplay(std::int16_t n) {
  const int erased = setup.curveShown == 1 ? curveSegments(false, erasedSegments) : 0;
  accumulateAverage(n);
  printReadout(computeReadout());
  const int drawn = curveSegments(false, drawnSegments);
  redrawXorCurve(traceColor, erasedSegments, erased, drawnSegments, drawn);
}
