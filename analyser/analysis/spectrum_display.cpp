#include "analyser/analysis/spectrum_display.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/plot_curve.h"
#include "analyser/analysis/spectrum_computation.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"

namespace {

constexpr int readoutX = plotLeft + 48;  // 93
constexpr int readoutY = plotTop - 2;    // 32
constexpr int readoutWidth = 65;

AxisQuantity currentQuantity() {
  if (setup.yAxisLog == 1) return AxisQuantity::decibels;
  if (setup.impedanceRequested == 1) return AxisQuantity::ohms;
  return setup.calibrationActive == 1 ? AxisQuantity::millivolts : AxisQuantity::percent;
}

PlotMapping currentMapping() {
  return {setup.pixelsPerDecade, setup.yMax, setup.yMin, currentQuantity()};
}

bool referenceApplies() {
  return (setup.fileType & 2) != 0;
}

// The value of band k of powers as the measured curve and the readout show it.
double displayedPower(const double* powers, int k) {
  double v = powers[k];
  return referenceApplies() ? v / spectrum.referencePower[k] : v;
}

// The bands a curve of points points runs over are held at the floor first,
// as drawing a curve always has (the compare curve too).
void holdAtFloor(double* powers, int points) {
  if (points - 1 <= spectrum.firstBand) return;
  for (int k = spectrum.firstBand; k < points; ++k)
    if (powers[k] < soundCard.powerFloor) powers[k] = soundCard.powerFloor;
}

// A curve's values: the displayed power at the input's volts.
double shownPowerOf(const double* powers, int k) {
  return displayedPower(powers, k) * zeroDbVolts * zeroDbVolts;
}

// The points of the curve of powers, their values into shown (maxBands).
CurvePoints curvePoints(const double* powers, double* shown) {
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) shown[k] = shownPowerOf(powers, k);
  return {spectrum.bandCentre, shown, spectrum.firstBand, spectrum.bandCount};
}

CurvePoints comparePoints() {
  return {spectrum.compareFrequency, spectrum.compareValue, spectrum.firstBand,
          spectrum.compareCount};
}

// The compare curve, drawn once, keeps no points.
int spectrumCurveSegments(bool compare, CurvePointCache* kept, CurveSegment* segments) {
  holdAtFloor(spectrum.averagedPower, compare ? spectrum.compareCount : spectrum.bandCount);
  double shown[maxBands];
  return curveSegments(compare ? CurveKind::compare : CurveKind::measured,
                       compare ? comparePoints() : curvePoints(spectrum.averagedPower, shown),
                       currentMapping(), compare ? nullptr : kept, segments);
}

bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameMapping(const PlotMapping& a, const PlotMapping& b) {
  return sameBits(a.pixelsPerDecade, b.pixelsPerDecade) && a.yMax == b.yMax && a.yMin == b.yMin &&
         a.quantity == b.quantity;
}

// The measured curve as spectrumCurveSegments would draw it now (holding
// the bands at the floor as that does).
void takeMeasuredSource(CurveSource& source) {
  holdAtFloor(spectrum.averagedPower, spectrum.bandCount);
  source.any = true;
  source.first = spectrum.firstBand;
  source.count = spectrum.bandCount;
  source.mapping = currentMapping();
  for (int k = source.first; k < source.count; ++k) {
    source.centre[k] = spectrum.bandCentre[k];
    source.power[k] = shownPowerOf(spectrum.averagedPower, k);
  }
}

// Whether takeMeasuredSource would take source now (and holds the bands at
// the floor as it does).
bool isMeasuredSource(const CurveSource& source) {
  holdAtFloor(spectrum.averagedPower, spectrum.bandCount);
  if (!source.any || source.first != spectrum.firstBand || source.count != spectrum.bandCount ||
      !sameMapping(source.mapping, currentMapping()))
    return false;
  for (int k = source.first; k < source.count; ++k) {
    if (!sameBits(source.centre[k], spectrum.bandCentre[k]) ||
        !sameBits(source.power[k], shownPowerOf(spectrum.averagedPower, k)))
      return false;
  }
  return true;
}

int sourceSegments(const CurveSource& source, CurvePointCache& kept, CurveSegment* segments) {
  if (!source.any) return 0;
  return curveSegments(CurveKind::measured,
                       {source.centre, source.power, source.first, source.count}, source.mapping,
                       &kept, segments);
}

void drawCurveChange(MeasuredCurve& curve) {
  if (drawingWithoutPixels()) return replaceXorCurve(CurveKind::measured, nullptr, 0, nullptr, 0);
  CurveChange& change = curve.change;
  change.pending = false;
  const int erased = sourceSegments(change.shown, curve.points, change.from);
  const int drawn = sourceSegments(change.wanted, curve.points, change.to);
  replaceXorCurve(CurveKind::measured, change.from, erased, change.to, drawn);
}

// The readout's values, for its drawing put off.
struct Readout {
  bool withAverage;
  const char* format;
  double maxShown, maxFrequency, averageShown;
};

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

Readout readoutNow(bool withAverage) {
  return {withAverage, readoutFormat(), readoutQuantity(spectrum.maxValue), spectrum.maxFrequency,
          withAverage ? readoutQuantity(spectrum.averageValue) : 0.0};
}

// Without a band in the average's range only the Max part is shown.
void printReadout(const Readout& r) {
  showField(readoutX, readoutY, readoutWidth, "  ");
  if (r.withAverage) {
    printAt(readoutX, readoutY, r.format, r.maxShown, r.maxFrequency, r.averageShown);
  } else {
    std::string maxPart(r.format, std::strstr(r.format, "  Avg:"));
    printAt(readoutX, readoutY, maxPart.c_str(), r.maxShown, r.maxFrequency);
  }
}

}  // namespace

void drawSpectrumCurve(bool compare, CurvePointCache* kept) {
  CurveSegment segments[maxBands];
  const int count = spectrumCurveSegments(compare, kept, segments);
  drawCurve(compare ? CurveKind::compare : CurveKind::measured, segments, count);
}

int measuredCurveSegments(CurvePointCache& kept, CurveSegment* segments) {
  return spectrumCurveSegments(false, &kept, segments);
}

int heldCurveSegments(double* powers, CurvePointCache& kept, CurveSegment* segments) {
  holdAtFloor(powers, spectrum.bandCount);
  double shown[maxBands];
  return curveSegments(CurveKind::held, curvePoints(powers, shown), currentMapping(), &kept,
                       segments);
}

MeasuredCurve::~MeasuredCurve() {
  if (change.pending) drawPutOffDrawing();
}

void clearReadout() {
  showField(readoutX, readoutY, readoutWidth, "");
}

// The curve of before the block is erased and the new one drawn. The
// readout lies outside the plot, so the order of the two does not matter.
// Both are put off; the readout field is cleared and filled anew each time.
// A block that erases the curve the pending change shows joins it; any
// other change is drawn first and the block's begins anew.
void updateSpectrumDisplay(MeasuredCurve& curve, std::int16_t n) {
  CurveChange& change = curve.change;
  const bool erasing = setup.curveShown == 1;
  if (!(change.pending && erasing && isMeasuredSource(change.wanted))) {
    drawPutOffDrawing();
    change.shown.any = false;
    if (erasing) takeMeasuredSource(change.shown);
    change.pending = true;
  }
  accumulateAverage(n);
  const Readout readout = readoutNow(computeReadout());
  putOffDrawing(readoutPart, [readout] { printReadout(readout); });
  takeMeasuredSource(change.wanted);
  putOffDrawing(measuredCurvePart, [&curve] { drawCurveChange(curve); });
}
