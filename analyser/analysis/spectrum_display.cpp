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
double shownPower[maxBands];

CurvePoints curvePoints(const double* powers) {
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k)
    shownPower[k] = displayedPower(powers, k) * zeroDbVolts * zeroDbVolts;
  return {spectrum.bandCentre, shownPower, spectrum.firstBand, spectrum.bandCount};
}

CurvePoints comparePoints() {
  return {spectrum.compareFrequency, spectrum.compareValue, spectrum.firstBand,
          spectrum.compareCount};
}

int spectrumCurveSegments(bool compare, CurveSegment* segments) {
  holdAtFloor(spectrum.averagedPower, compare ? spectrum.compareCount : spectrum.bandCount);
  return curveSegments(compare ? CurveKind::compare : CurveKind::measured,
                       compare ? comparePoints() : curvePoints(spectrum.averagedPower),
                       currentMapping(), segments);
}

CurveSegment erasedSegments[maxBands];
CurveSegment drawnSegments[maxBands];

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

void drawSpectrumCurve(bool compare) {
  const int count = spectrumCurveSegments(compare, drawnSegments);
  drawCurve(compare ? CurveKind::compare : CurveKind::measured, drawnSegments, count);
}

int measuredCurveSegments(CurveSegment* segments) {
  return spectrumCurveSegments(false, segments);
}

int heldCurveSegments(double* powers, CurveSegment* segments) {
  holdAtFloor(powers, spectrum.bandCount);
  return curveSegments(CurveKind::held, curvePoints(powers), currentMapping(), segments);
}

void clearReadout() {
  showField(readoutX, readoutY, readoutWidth, "");
}

// The curve of before the block is erased and the new one drawn. The
// readout lies outside the plot, so the order of the two does not matter.
void updateSpectrumDisplay(std::int16_t n) {
  const int erased = setup.curveShown == 1 ? spectrumCurveSegments(false, erasedSegments) : 0;
  accumulateAverage(n);
  printReadout(computeReadout());
  const int drawn = spectrumCurveSegments(false, drawnSegments);
  replaceXorCurve(CurveKind::measured, erasedSegments, erased, drawnSegments, drawn);
}
