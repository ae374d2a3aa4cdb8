#include "analyser/modes/spectrum_file_writer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/modes/data_file_line.h"
#include "analyser/modes/file_message.h"
#include "analyser/modes/spectrum_file_format.h"
#include "analyser/spectrum_data.h"
#include "platform/replace_file.h"
#include "soundcard/sound_card_config.h"

namespace {

bool isImpedance() {
  return setup.resultType == ResultType::impedance;
}

// The display holds band powers at the floor; a file must not get the
// logarithm of a power that has not been measured.
double averagedBandPower(std::int16_t band) {
  double power = spectrum.averagedPower[band];
  return power < soundCard.powerFloor ? soundCard.powerFloor : power;
}

// Where the reference of a band is silent the quotient grows without bound
// (or is no number at all); the file gets the largest impedance it holds,
// which every reader and a spreadsheet read back.
constexpr double largestImpedance = 999999.99;

double impedanceOf(double power, double referencePower) {
  const double ohm = zeroDbVolts * std::sqrt(power / referencePower);
  return ohm >= 0.0 && ohm < largestImpedance ? ohm : largestImpedance;
}

// The value of a band in the file. Autopower: dB, relative to full scale or
// to 1 V when calibrated, divided by the reference while the Reference bit
// is set. Impedance: Ohm, from the averaged and the reference power.
double spectrumBandValue(std::int16_t band) {
  const double power = averagedBandPower(band);
  if (isImpedance()) return impedanceOf(power, spectrum.referencePower[band]);
  const double reference = (setup.fileType & 2) != 0 ? spectrum.referencePower[band] : 1.0;
  return 20.0 * std::log10(zeroDbVolts) + 10.0 * std::log10(power / reference);
}

void appendSetupLines(std::string& text, const char* title) {
  appendDataFileLine(text, "%s", spectrumFileHeader);
  appendDataFileLine(text, "%s\t%s", titleWord, title ? title : "");
  appendDataFileLine(text, "Sample frequency [Hz]\t%5u", static_cast<unsigned>(setup.sampleRate));
  appendDataFileLine(text, "Block size\t%5u", static_cast<unsigned>(setup.blockSize));
  appendDataFileLine(text, "Time window\t%s", setup.windowName);
  appendDataFileLine(text, "%s\t%s", resultTypeWord, resultTypeTexts[isImpedance() ? 1 : 0]);
  appendDataFileLine(text, "Octave resolution\t1/%d", setup.bandsPerDecade * 3 / 10);
  appendDataFileLine(text, "Signal input\t%s\t%d [dB]", setup.inputIsMic != 0 ? "Mic" : "Line",
                     setup.inputLevel);
  if (setup.calibrationActive == 1)
    appendDataFileLine(text, "Calibrated input\tYes\t%6.4f", zeroDbVolts);
  else
    appendDataFileLine(text, "Calibrated input\tNo\t1.0000");
  if ((setup.fileType & 2) != 0)
    appendDataFileLine(text, "Reference Spectrum\tYes\t%s", setup.refFileName);
  else
    appendDataFileLine(text, "Reference Spectrum\tNo\tNONE.OCT");
  // The degree sign is the code page 437 byte.
  appendDataFileLine(text, "F [Hz]\t%s\tPhase [\xF8]", isImpedance() ? "Imp [Ohm]" : "Ampl [dB]");
}

void appendBandLines(std::string& text) {
  const std::int16_t first = spectrum.firstBand < 0 ? 0 : spectrum.firstBand;
  const std::int16_t end = spectrum.bandCount > maxBands ? maxBands : spectrum.bandCount;
  for (std::int16_t band = first; band < end; ++band) {
    const double frequency = spectrum.bandCentre[band];
    appendDataFileLine(text, "%4.*f\t%4.2f\t%4.2f", frequencyDecimals(frequency), frequency,
                       spectrumBandValue(band), 0.0);
  }
}

}  // namespace

int frequencyDecimals(double frequency) {
  if (frequency < 100.0) return 2;
  return frequency < 1000.0 ? 1 : 0;
}

std::string spectrumFileText(const char* title) {
  std::string text;
  appendSetupLines(text, title);
  appendBandLines(text);
  return text;
}

void writeSpectrumFile(const char* path, const char* title) {
  if (!replaceFile(path, spectrumFileText(title)))
    showFileMessage("File %s cannot be written! Continue with <RETURN>", path);
}
