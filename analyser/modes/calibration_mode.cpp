#include "analyser/modes/calibration_mode.h"

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/analysis/spectrum_computation.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/key_dialogue.h"
#include "analyser/modes/calibration_file.h"
#include "analyser/modes/data_file_check.h"
#include "analyser/modes/file_message.h"
#include "analyser/modes/frequency_check.h"
#include "analyser/modes/input_level.h"
#include "analyser/modes/mode_plot.h"
#include "analyser/modes/mode_prompt.h"
#include "analyser/modes/reference_aside.h"
#include "analyser/modes/saved_setup.h"
#include "analyser/screen/level_acquisition.h"
#include "analyser/screen/main_screen.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"
#include "platform/ports.h"
#include "soundcard/calibration_lookup.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/test_tone.h"

namespace {

constexpr std::int16_t line = 0;
constexpr std::int16_t mic = 1;
constexpr double calibrationTone = 1000.0;
constexpr int blocksPerSetting = 4;
constexpr const char* sweepText = "Mixer calibration with 1/12th octave averaging . . . ";

// The multimeter reading in volts, typed behind the prompt.
double readingInVolts(const char* prompt) {
  showCommandLine(prompt);
  return enterNumber(0.001, 9999.9, 536, 479, 9);
}

// The prompts of one input: connect the tone, set the amplifier, the
// multimeter reading, and the request to start the sweep.
struct InputPrompts {
  const char* connect;
  const char* level;
  const char* reading;
  const char* start;
};

constexpr InputPrompts linePrompts = {
    "1. Connect 1000 Hz sine signal to Line Input. Continue with <RETURN>",
    "2. Set level on amplifier to 95% full scale. Continue with <RETURN>",
    "3. Measure input voltage with multimeter. Reading [V] = ",
    "4. Reconnect signal to Line Input. Start calibration with <RETURN>"};
constexpr InputPrompts micPrompts = {
    "5. Connect 1000 Hz sine signal to Mic Input. Continue with <RETURN>",
    "6. Set level on amplifier to 95% full scale. Continue with <RETURN>",
    "7. Measure input voltage with multimeter. Reading [V] = ",
    "8. Reconnect signal to Mic Input. Start calibration with <RETURN>"};

// The input's multimeter reading, written into the file with the input's
// section line, and the request to start.
double inputReading(std::int16_t input, std::string& file, const MenuKeyActions& actions) {
  const InputPrompts& prompts = input == mic ? micPrompts : linePrompts;
  promptWithMeter(prompts.connect, actions);
  promptWithMeter(prompts.level, actions);
  const double volts = readingInVolts(prompts.reading);
  addInputSection(file, input == mic, volts);
  promptWithMeter(prompts.start, actions);
  return volts;
}

// The finest grid over the longest block, a fresh logarithmic plot and no
// reference: a reference would divide the readout by which the tone's band
// is recognised.
void useFrequencyCheckSetup() {
  setup.fileType = 0;
  setup.averageOnce = 1;
  setup.bandsPerDecade = 80;
  setup.blockSize = 16384;
  buildFrequencyAxis();
  showFreshLogPlot();
}

// The frequency of the strongest line of one long block, 0 when the block did
// not land. The block is shown and taken off the screen again while the grid
// it was drawn on still holds.
double tonePeak() {
  if (!acquireWithLevel(static_cast<std::int16_t>(setup.blockSize))) return 0.0;
  BandEdgeCache edges;
  computeSpectrum(edges);
  MeasuredCurve curve;
  updateSpectrumDisplay(curve, 0);
  setup.curveShown = 1;
  const double peak = lineFrequency(strongestLine());
  drawSpectrumCurve(false, &curve.points);
  setup.curveShown = 0;
  return peak;
}

// A card whose clock is off by more than 3 % records the tone elsewhere; the
// corrected rate puts it back on 1000 Hz for the rest of the mode.
void checkToneFrequency(std::string& file) {
  useFrequencyCheckSetup();
  // The plot's redraw wrote the main prompt; the user is to see what happens.
  showCommandLine("First checking correct frequency maximum . . . ");
  const double peak = tonePeak();
  const std::uint16_t rate = rateForCalibrationTone(peak, setup.sampleRate);
  if (rate != setup.sampleRate) {
    setup.sampleRate = rate;
    buildFrequencyAxis();
    showAcquisitionField(-1);
  }
  addPeakLine(file, peak);
}

void useSweepSetup() {
  setup.bandsPerDecade = 40;
  setup.blockSize = 4096;
  buildFrequencyAxis();
  showAcquisitionField(-1);
}

// Four blocks averaged at the current setting; false when one did not land.
bool measureSetting() {
  BandEdgeCache edges;
  MeasuredCurve curve;
  for (std::int16_t i = 0; i < blocksPerSetting; ++i) {
    if (!acquireWithLevel(static_cast<std::int16_t>(setup.blockSize))) return false;
    computeSpectrum(edges);
    updateSpectrumDisplay(curve, i);
    setup.curveShown = 1;
    showAveragingField(setup.averageOnce, static_cast<std::int16_t>(i + 1), blocksPerSetting);
  }
  return true;
}

// Every level of the input from 0 dB down to its lowest, one row each;
// false when the tone was the strongest band at none of them.
bool sweepInput(std::int16_t input, double referenceVolts, std::int16_t band, std::string& file) {
  showCommandLine(sweepText);
  addColumnHeader(file);
  setLevelRange(input);
  bool toneFound = false;
  for (int s = 0; s >= setup.minInputLevel; s -= setup.levelStep) {
    const auto setting = static_cast<std::int16_t>(s);
    applyInputSettings(input, setting);
    delayMs(100);
    const bool toneStrongest =
        measureSetting() && band >= 0 && spectrum.maxFrequency == calibrationTone;
    if (toneStrongest) {
      addLevelRow(file, setting, spectrum.averagedPower[band], referenceVolts);
    } else {
      addUnusableRow(file, setting);
    }
    toneFound = toneFound || toneStrongest;
  }
  return toneFound;
}

// Volts are shown only where the lookup runs, which needs a mixer, and only
// in the spectrum view: the time view shows percent of full scale whatever
// the file says.
bool calibratedUnitsShown() {
  return setup.triggerMode == TriggerMode::spectrum && cardCapabilities().mixer != MixerChip::none;
}

// The new file, unless an input never heard the tone: a file of unusable
// rows would only switch the units back to relative ones without a word.
// Where no new file is written the old file, if any, stays in use.
void writeCalibrationFile(const std::string& file, bool lineToneFound, bool micToneFound) {
  if (!lineToneFound || !micToneFound) {
    showFileMessage("1000 Hz tone not found at %s Input! Check cable and tone. <RETURN>",
                    lineToneFound ? "Mic" : "Line");
  } else if (!finishCalibrationFile(file)) {
    showFileMessage("File %s cannot be written! Continue with <RETURN>", calibrationFileName());
  }
}

// The setup of before, the tone off, and the input looked up in the file.
void endCalibration(const std::string& file, bool lineToneFound, bool micToneFound,
                    const KeptReference& aside) {
  writeCalibrationFile(file, lineToneFound, micToneFound);
  restoreSetup();
  bringReferenceBack(aside);
  setLevelRange(setup.inputIsMic);
  setup.curveShown = 0;
  setup.calibrationActive = calibratedUnitsShown() ? 1 : 0;
  setTestTone(-1, 0.0, 0.0);
  applyInputSettings(setup.inputIsMic, setup.inputLevel);
  drawMainScreen();
}

void calibrate(const MenuKeyActions& actions) {
  // A loaded reference steps aside before the save, whose rebuild of the
  // grid would widen its band range. The setup is saved before the line
  // input is selected for the tone, so that the user's input and level
  // come back at the end.
  const KeptReference aside = setReferenceAside();
  saveSetup();
  setup.calibrationActive = 0;
  std::string file;
  beginCalibrationFile(file);
  setTestTone(1, calibrationTone, 0.0);
  applyInputSettings(line, 0);
  const double lineVolts = inputReading(line, file, actions);
  checkToneFrequency(file);
  useSweepSetup();
  const std::int16_t band = calibrationBand();
  const bool lineToneFound = sweepInput(line, lineVolts, band, file);
  setTestTone(0, calibrationTone, -30.0);
  applyInputSettings(mic, 0);
  const double micVolts = inputReading(mic, file, actions);
  const bool micToneFound = sweepInput(mic, micVolts, band, file);
  endCalibration(file, lineToneFound, micToneFound, aside);
}

}  // namespace

std::int16_t calibrationBand() {
  for (int k = spectrum.firstBand; k < spectrum.bandCount; ++k) {
    if (spectrum.bandCentre[k] == calibrationTone) return static_cast<std::int16_t>(k);
  }
  return -1;
}

void runCalibration(const MenuKeyActions& actions) {
  if (checkDataFileToWrite(calibrationFileName(), actions) != 1) calibrate(actions);
  setup.calibrationRequested = 0;
  showCommandLine(mainPrompt);
}
