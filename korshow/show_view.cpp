/*
 * Works out the number a curve shows at a band. A level is the file's value plus the weighting at
 * that line's frequency and, in sound pressure, the shift to SPL less the microphone's correction.
 * Band values and the overall level share this sum, while impedances bypass it.
 */
#include "korshow/show_view.h"

#include <cmath>
#include <cstdio>

#include "korshow/show.h"

namespace {

// The level of file f's line as the view weights it, before the difference.
double weightedLevel(const Show& show, int f, int line) {
  const ShownFile& file = show.files[f];
  double level = file.value[line] + weightingDb(show.view.weighting, file.frequency[line]);
  // The sensitivity goes from mV to V per pascal: 10 mV/Pa is 0.01 V/Pa or -40 dB, and subtracting
  // that raises the level by 40 dB.
  if (inSoundPressure(show, f))
    level += splAtOneVoltPerPascal - 20.0 * std::log10(show.view.sensitivity / 1000.0) -
             correctionAt(show.correction, file.frequency[line]);
  return level;
}

}  // namespace

bool showsImpedance(const Show& show) {
  return !show.files.empty() && show.files.front().impedance;
}

AxisKind axisOfView(const Show& show) {
  if (!showsImpedance(show)) return decibelAxis;
  return show.view.difference ? percentAxis : ohmAxis;
}

bool inSoundPressure(const Show& show, int f) {
  return show.view.soundPressure && show.view.sensitivity > 0.0 && show.files[f].calibrated;
}

bool viewValue(const Show& show, int f, int b, double& value) {
  const UnionBand& band = show.bands[b];
  const int line = band.line[f];
  const int first = band.line[0];
  if (line < 0 || (show.view.difference && first < 0)) return false;
  if (showsImpedance(show)) {
    value = show.files[f].value[line];
    if (show.view.difference) value = 100.0 * value / show.files[0].value[first];
    // A zero in the first file makes the percentage infinite or NaN, which counts as no value.
    return std::isfinite(value);
  }
  value = weightedLevel(show, f, line);
  if (show.view.difference) value -= weightedLevel(show, 0, first);
  return true;
}

double overallLevel(const Show& show, int f) {
  double power = 0.0;
  // Levels add as powers: two bands of 60 dB give about 63 dB. Without bands the sum stays 0 and
  // the result is minus infinity.
  for (int line = 0; line < show.files[f].bandCount; ++line)
    power += std::pow(10.0, weightedLevel(show, f, line) / 10.0);
  return 10.0 * std::log10(power);
}

std::string weightingSuffix(const ShowView& view) {
  if (view.weighting == weightingZ) return "";
  return std::string("(") + weightingLetter(view.weighting) + ")";
}

std::string levelUnit(const Show& show, int f) {
  const std::string weighting = weightingSuffix(show.view);
  if (inSoundPressure(show, f)) return "dB" + weighting + " SPL";
  return show.files[f].calibrated ? "dBV" + weighting : "dB" + weighting;
}
