#include "analyser/analysis/spectrum_display.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_averaging.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"
#include "platform/graphics.h"
#include "soundcard/input_level.h"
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
  int range = static_cast<std::int16_t>(setup.yMax - setup.yMin);
  if (range == 0) range = 1;  // a hand-edited empty range must not divide by zero
  return toPixel((setup.yMax - axisQuantity(v)) * plotHeight / range);
}

bool referenceApplies() {
  return (setup.fileType & 2) != 0;
}

// The value of band k as the measured curve and the readout show it.
double displayedPower(int k) {
  double v = spectrum.averagedPower[k];
  return referenceApplies() ? v / spectrum.referencePower[k] : v;
}

// What a point of the curve is computed from, compared bit for bit.
struct PointSource {
  double frequency, power, pixelsPerDecade;
  std::int16_t yMax, yMin, yAxisLog, impedanceRequested, calibrationActive;
  bool operator==(const PointSource& other) const {
    return sameBits(frequency, other.frequency) && sameBits(power, other.power) &&
           sameBits(pixelsPerDecade, other.pixelsPerDecade) && yMax == other.yMax &&
           yMin == other.yMin && yAxisLog == other.yAxisLog &&
           impedanceRequested == other.impedanceRequested &&
           calibrationActive == other.calibrationActive;
  }
  static bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
  }
};

// The measured curve is drawn twice a block, to erase it and anew, over the
// same band centres and mostly the same values: each band keeps its last
// point with what it came from, and only a point whose source differs is
// computed again.
struct KeptPoint {
  bool valid = false;
  PointSource source;
  Point point;
};
KeptPoint keptPoints[maxBands];

Point pointOf(const PointSource& source) {
  return {frequencyColumn(source.frequency), valueRow(source.power)};
}

Point curvePoint(std::int16_t mode, int k) {
  if (mode != 0)
    return {frequencyColumn(spectrum.compareFrequency[k]), valueRow(spectrum.compareValue[k])};
  const PointSource source{spectrum.bandCentre[k],
                           displayedPower(k) * zeroDbVolts * zeroDbVolts,
                           setup.pixelsPerDecade,
                           setup.yMax,
                           setup.yMin,
                           setup.yAxisLog,
                           setup.impedanceRequested,
                           setup.calibrationActive};
  KeptPoint& kept = keptPoints[k];
  if (!kept.valid || !(kept.source == source)) kept = {true, source, pointOf(source)};
  return kept.point;
}

void clampToFloor(int k) {
  if (spectrum.averagedPower[k] < soundCard.powerFloor)
    spectrum.averagedPower[k] = soundCard.powerFloor;
}

// A segment of the measured curve that turns at its start begins one column
// further right, so that XOR drawing does not clear the shared pixel.
void drawMeasuredSegment(Point from, Point to, double& previousSlope) {
  int dx = to.x - from.x, dy = to.y - from.y;
  double slope = dx != 0 ? static_cast<double>(dy) / dx : dy;
  if (previousSlope * slope < 0) {
    int shift = dx != 0 ? static_cast<int>(0.5 / dx * dy) : 0;
    drawLine(from.x + 1, from.y + shift, to.x, to.y);
  } else {
    drawLine(from.x, from.y, to.x, to.y);
  }
  previousSlope = slope;
}

// Returns false when no band centre lies between 50 and 5000 Hz.
bool computeReadout() {
  spectrum.maxValue = 0.0;
  int maxIndex = 0;
  double sum = 0.0;
  int count = 0;
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    double v = displayedPower(k);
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

int frequencyColumn(double frequency) {
  return toPixel(std::log10(frequency / axisMinFrequency) * setup.pixelsPerDecade);
}

void drawSpectrumCurve(std::int16_t mode) {
  setViewport(plotLeft, plotTop, plotLeft + plotWidth, plotTop + plotHeight, true);
  if (mode == 0) {
    setWriteMode(xorWrite);
    setDrawColor(traceColor);
  } else {
    setDrawColor(compareColor);
  }
  int points = mode == 0 ? spectrum.bandCount : spectrum.compareCount;
  setLineStyle(solidPattern, thinLine);
  Point from{};
  double previousSlope = 0.0;
  for (int k = spectrum.firstBand; k < points - 1; ++k) {
    clampToFloor(k);
    clampToFloor(k + 1);
    if (k == spectrum.firstBand) from = curvePoint(mode, k);
    Point to = curvePoint(mode, k + 1);
    if (mode == 0)
      drawMeasuredSegment(from, to, previousSlope);
    else
      drawLine(from.x, from.y, to.x, to.y);
    from = to;
  }
  setWriteMode(copyWrite);
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
}

void clearReadout() {
  showField(readoutX, readoutY, readoutWidth, "");
}

void updateSpectrumDisplay(std::int16_t n) {
  if (setup.curveShown == 1) drawSpectrumCurve(0);
  accumulateAverage(n);
  printReadout(computeReadout());
  drawSpectrumCurve(0);
}
