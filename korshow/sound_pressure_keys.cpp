#include "korshow/sound_pressure_keys.h"

#include <cmath>
#include <cstdio>

#include "korshow/line_entry.h"
#include "korshow/show.h"
#include "korshow/show_settings.h"
#include "korshow/show_view.h"

namespace {

// The sound pressure level of an acoustic calibrator.
constexpr double calibratorDb = 94.0;
constexpr double lowestSensitivity = 0.01;  // mV/Pa
constexpr double highestSensitivity = 100000.0;
// The longest name of a file the system takes.
constexpr int correctionNameLength = 255;

std::string keep(const ShowSettings& settings) {
  if (writeShowSettings(settings)) return "";
  return commandMessage("File %s cannot be written!", showSettingsFileName);
}

// The first 'p' asks for the sensitivity, offering the one kept; the new
// one is kept for the next start.
std::string askSensitivity(ShowView& view) {
  ShowSettings settings = readShowSettings();
  const double kept = settings.sensitivity;
  char prompt[80];
  if (kept > 0.0)
    std::snprintf(prompt, sizeof prompt, "Microphone sensitivity [mV/Pa] (<RETURN>: %.2f):", kept);
  else
    std::snprintf(prompt, sizeof prompt, "Microphone sensitivity [mV/Pa]:");
  double sensitivity = 0.0;
  if (!enterPositiveNumber(prompt, lowestSensitivity, highestSensitivity, kept, sensitivity))
    return "";
  view.sensitivity = sensitivity;
  if (sensitivity == kept) return "";
  settings.sensitivity = sensitivity;
  return keep(settings);
}

}  // namespace

std::string toggleSoundPressure(Show& show) {
  if (showsImpedance(show)) return "Sound pressure is for spectra in dBV, not for impedances.";
  std::string message;
  if (!show.view.soundPressure && show.view.sensitivity <= 0.0) message = askSensitivity(show.view);
  if (show.view.sensitivity > 0.0) show.view.soundPressure = !show.view.soundPressure;
  return message;
}

// The cursor's curve, a recording of a 94 dB calibrator: its loudest band
// gives the sensitivity.
std::string takeCalibrator(Show& show) {
  const ShownFile& file = show.files[show.view.selected];
  if (file.impedance || !file.calibrated)
    return commandMessage("File %s is not calibrated in dBV: no calibrator.", file.name);
  if (file.bandCount == 0)
    return commandMessage("File %s shows no band: no calibrator.", file.name);
  double loudest = file.value[0];
  for (int k = 1; k < file.bandCount; ++k) loudest = std::fmax(loudest, file.value[k]);
  show.view.sensitivity =
      1000.0 * std::pow(10.0, (loudest - (calibratorDb - splAtOneVoltPerPascal)) / 20.0);
  show.view.soundPressure = true;
  ShowSettings settings = readShowSettings();
  settings.sensitivity = show.view.sensitivity;
  const std::string fault = keep(settings);
  if (!fault.empty()) return fault;
  return commandMessage("Sensitivity from %s: %.2f mV/Pa", file.name, show.view.sensitivity);
}

// The field offers the file kept; an emptied field switches the correction
// off. A file that cannot be used changes nothing.
std::string chooseCorrection(Show& show) {
  if (showsImpedance(show))
    return "A microphone correction is for spectra in dB, not for impedances.";
  ShowSettings settings = readShowSettings();
  std::string name = settings.correctionFile;
  if (!editFileName("Microphone correction file (empty: none):", correctionNameLength, name))
    return "";
  if (name.empty()) {
    show.correction = MicCorrection{};
  } else {
    const std::string fault = readMicCorrection(name, show.correction);
    if (!fault.empty()) return fault;
  }
  if (name == settings.correctionFile) return "";
  settings.correctionFile = name;
  return keep(settings);
}
