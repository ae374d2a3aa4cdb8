#include "korshow/show_view.h"

#include <cmath>
#include <cstdio>

#include "korshow/band_union.h"
#include "korshow/mic_correction.h"
#include "korshow/shown_files.h"

ShowView view;

namespace {

// The level of file f's line as the view weights it, before the difference.
double weightedLevel(int f, int line) {
  const ShownFile& file = shownFiles[f];
  double level = file.value[line] + weightingDb(view.weighting, file.frequency[line]);
  if (inSoundPressure(f))
    level += splAtOneVoltPerPascal - 20.0 * std::log10(view.sensitivity / 1000.0) -
             correctionAt(micCorrection, file.frequency[line]);
  return level;
}

// Impedances are never summed.
std::string bandSumsDescription() {
  if (view.bandSums == 0) return "";
  return view.bandSums == 1 ? ", octave sums of whole bands" : ", 1/3-octave sums of whole bands";
}

}  // namespace

bool showsImpedance() {
  return !shownFiles.empty() && shownFiles.front().impedance;
}

AxisKind axisOfView() {
  if (!showsImpedance()) return decibelAxis;
  return view.difference ? percentAxis : ohmAxis;
}

bool inSoundPressure(int f) {
  return view.soundPressure && view.sensitivity > 0.0 && shownFiles[f].calibrated;
}

bool viewValue(int f, int b, double& value) {
  const UnionBand& band = unionBands[b];
  const int line = band.line[f];
  const int first = band.line[0];
  if (line < 0 || (view.difference && first < 0)) return false;
  if (showsImpedance()) {
    value = shownFiles[f].value[line];
    if (view.difference) value = 100.0 * value / shownFiles[0].value[first];
    return std::isfinite(value);
  }
  value = weightedLevel(f, line);
  if (view.difference) value -= weightedLevel(0, first);
  return true;
}

double overallLevel(int f) {
  double power = 0.0;
  for (int line = 0; line < shownFiles[f].bandCount; ++line)
    power += std::pow(10.0, weightedLevel(f, line) / 10.0);
  return 10.0 * std::log10(power);
}

std::string weightingSuffix() {
  if (view.weighting == weightingZ) return "";
  return std::string("(") + weightingLetter(view.weighting) + ")";
}

std::string levelUnit(int f) {
  const std::string weighting = weightingSuffix();
  if (inSoundPressure(f)) return "dB" + weighting + " SPL";
  return shownFiles[f].calibrated ? "dBV" + weighting : "dB" + weighting;
}

std::string viewDescription() {
  std::string text;
  if (showsImpedance()) {
    text = "Impedance in Ohm";
    if (view.difference) text = "Impedance in percent of " + shownFiles[0].name;
    return text;
  }
  text = view.weighting == weightingZ ? "No weighting (Z)"
                                      : std::string(weightingLetter(view.weighting)) + "-weighted";
  if (view.difference) text += ", difference to " + shownFiles[0].name;
  if (view.soundPressure && view.sensitivity > 0.0) {
    char spl[64];
    std::snprintf(spl, sizeof spl, ", dB SPL at %.2f mV/Pa", view.sensitivity);
    text += spl;
    if (!micCorrection.name.empty()) text += ", corrected by " + micCorrection.name;
  }
  return text + bandSumsDescription();
}
