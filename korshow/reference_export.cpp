/*
 * Builds a spectrum file whose bands hold the microphone's correction, by filling the analyser's
 * globals and letting spectrumFileText put them into text. correctionReferenceText checks the
 * measured file's setup, writes it to setup, sets zeroDbVolts and then fills spectrum; these steps
 * overwrite what the globals held. writeCorrectionReference runs it for the cursor's curve and
 * asks for a name once the text exists.
 */
#include "korshow/reference_export.h"

#include <cmath>
#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/modes/spectrum_file_writer.h"
#include "analyser/spectrum_data.h"
#include "korshow/line_entry.h"
#include "korshow/show.h"
#include "korshow/show_view.h"

namespace {

constexpr long analyserFractions[] = {3, 6, 12, 24};
constexpr int windowTypes = 4;

bool isAnalyserSetup(const ShownFile& file) {
  bool fraction = false;
  for (long n : analyserFractions) fraction = fraction || file.octaveFraction == n;
  // The upper limits are what the 16-bit fields written in takeSetupOf can hold; 65536 would wrap
  // to 0 there.
  return fraction && file.sampleRate > 0 && file.sampleRate <= 65535 && file.blockSize > 0 &&
         file.blockSize <= 65535;
}

// The analyser's setup record as file was measured; a window of another
// name keeps the default one.
void takeSetupOf(const ShownFile& file) {
  setProgramDefaults();
  setup.sampleRate = static_cast<std::uint16_t>(file.sampleRate);
  setup.blockSize = static_cast<std::uint16_t>(file.blockSize);
  // Every accepted fraction is a multiple of 3, so the division is exact: 3 gives 10 bands per
  // decade, 24 gives 240 / 3 = 80.
  setup.bandsPerDecade = static_cast<std::int16_t>(file.octaveFraction * 10 / 3);
  setup.calibrationActive = file.calibrated ? 1 : 0;
  for (std::int16_t type = 0; type < windowTypes; ++type) {
    setWindow(type);
    if (file.windowName == setup.windowName) return;
  }
  // The trials above have left the last type set, so type 1 has to be set again.
  setWindow(1);
}

// The correction as band powers: the reader turns the dB back into the
// power it divides by.
void fillCorrectionBands(const MicCorrection& correction) {
  spectrum = SpectrumData{};
  buildFrequencyAxis();
  // A correction of 10 dB is stored as a power of 10, one of 0 dB as 1.
  for (int k = 0; k < spectrum.bandCount; ++k)
    spectrum.averagedPower[k] =
        std::pow(10.0, correctionAt(correction, spectrum.bandCentre[k]) / 10.0);
}

}  // namespace

bool correctionReferenceText(const ShownFile& file, const MicCorrection& correction,
                             std::string& text) {
  if (!isAnalyserSetup(file)) return false;
  takeSetupOf(file);
  // 0 dB is the file's value itself, calibrated or not.
  zeroDbVolts = 1.0;
  fillCorrectionBands(correction);
  const std::string title = "Microphone correction " + correction.name;
  text = spectrumFileText(title.c_str());
  return true;
}

std::string writeCorrectionReference(const Show& show) {
  if (showsImpedance(show))
    return "A microphone correction is for spectra in dB, not for impedances.";
  if (show.correction.name.empty()) return "No microphone correction file chosen (m)!";
  const ShownFile& file = show.files[show.view.selected];
  std::string text;
  if (!correctionReferenceText(file, show.correction, text))
    return commandMessage("File %s has no setup of the analyser: no reference.", file.name);
  std::string path;
  if (!enterNewFileName("Reference filename without extension (max. 8 characters):", ".OCT", path))
    return "";
  return writeNewFile(path, text, "Reference %s written.");
}
