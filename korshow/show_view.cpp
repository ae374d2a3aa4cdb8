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

// How the view is said: in full words (the table) or short ones, and the
// longest a file name may be.
struct Wording {
  bool shortWords = false;
  std::size_t nameLength = std::string::npos;
};

const char* said(const Wording& wording, const char* full, const char* shortened) {
  return wording.shortWords ? shortened : full;
}

// A name longer than the wording allows keeps its start and end around a ~.
std::string shownName(const std::string& name, const Wording& wording) {
  if (name.size() <= wording.nameLength) return name;
  const std::size_t room = wording.nameLength > 0 ? wording.nameLength - 1 : 0;
  const std::size_t tail = room / 2;
  return name.substr(0, room - tail) + "~" + name.substr(name.size() - tail);
}

// Impedances are never summed.
std::string bandSumsDescription(const Wording& wording) {
  if (view.bandSums == 0) return "";
  return view.bandSums == 1
             ? said(wording, ", octave sums of whole bands", ", oct. sums (whole)")
             : said(wording, ", 1/3-octave sums of whole bands", ", 1/3 sums (whole)");
}

std::string weightingDescription(const Wording& wording) {
  if (view.weighting == weightingZ) return said(wording, "No weighting (Z)", "Z");
  return std::string(weightingLetter(view.weighting)) + said(wording, "-weighted", "-wtd.");
}

std::string impedanceDescription(const Wording& wording) {
  if (!view.difference) return "Impedance in Ohm";
  return said(wording, "Impedance in percent of ", "Imp. in % of ") +
         shownName(shownFiles[0].name, wording);
}

std::string description(const Wording& wording, bool offAxis) {
  const std::string off = offAxis ? said(wording, ", some values off the axis", ", off axis") : "";
  if (showsImpedance()) return impedanceDescription(wording) + off;
  std::string text = weightingDescription(wording);
  if (view.difference)
    text += said(wording, ", difference to ", ", re ") + shownName(shownFiles[0].name, wording);
  if (view.soundPressure && view.sensitivity > 0.0) {
    char spl[64];
    std::snprintf(spl, sizeof spl, said(wording, ", dB SPL at %.2f mV/Pa", ", SPL %.2f mV/Pa"),
                  view.sensitivity);
    text += spl;
    if (!micCorrection.name.empty())
      text += said(wording, ", corrected by ", ", corr. ") + shownName(micCorrection.name, wording);
  }
  return text + bandSumsDescription(wording) + off;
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
  return description(Wording{}, false);
}

std::string viewLine(std::size_t width, bool offAxis) {
  Wording wording;
  std::string text = description(wording, offAxis);
  if (text.size() <= width) return text;
  wording.shortWords = true;
  text = description(wording, offAxis);
  // The names give way a character at a time, down to "A~Z".
  for (wording.nameLength = 255; text.size() > width && wording.nameLength > 3;) {
    --wording.nameLength;
    text = description(wording, offAxis);
  }
  return text.substr(0, width);
}
