#include "analyser/modes/input_level.h"

#include <algorithm>

#include "analyser/analyser_setup.h"
#include "analyser/spectrum_data.h"
#include "analyser/text_fields.h"
#include "soundcard/calibration_lookup.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/mixer_programming.h"

namespace {

// The level step, also before the level range was ever set.
int currentLevelStep() {
  return setup.levelStep > 0 ? setup.levelStep : cardCapabilities().levelStep;
}

// A level outside the field (from a hand-edited settings file) would wrap
// round into another gain than the one shown: hold it at the field's ends.
std::int16_t levelInMixerRange(MixerChip chip, std::int16_t mic, std::int16_t level) {
  return std::clamp<std::int16_t>(level, lowestMixerLevel(chip, mic != 0), 0);
}

void programInput(MixerChip chip, std::int16_t mic, std::int16_t level) {
  MixerInput input;
  input.mic = mic != 0;
  input.level = level;
  input.levelStep = currentLevelStep();
  input.swapChannels = setup.swapChannels != 0;
  input.toneHeard = setup.toneRequested == 1 || setup.calibrationRequested == 1;
  programMixer(chip, input);
}

void showInputColumn() {
  showField(80, 447, 9, setup.inputIsMic ? "Mic " : "Line");
  showField(80, 463, 8, "");
  printAt(80, 463, "%3d dB  ", setup.inputLevel);
}

void calibrationNotFound() {
  setup.calibrationActive = 0;
  zeroDbVolts = 1.0;
}

}  // namespace

void setLevelRange(std::int16_t mic) {
  const CardCapabilities can = cardCapabilities();
  setup.levelStep = static_cast<std::int16_t>(can.levelStep);
  setup.minInputLevel = lowestMixerLevel(can.mixer, mic != 0);
}

void applyInputSettings(std::int16_t mic, std::int16_t level) {
  const MixerChip chip = cardCapabilities().mixer;
  if (chip == MixerChip::none) return;  // no mixer to set
  const std::int16_t calibratedOnEntry = setup.calibrationActive;
  level = levelInMixerRange(chip, mic, level);
  // A setting whose calibration row holds no usable volts (0 V, or a value
  // no input can have) is not usable: move up one step at a time until a
  // row has a value.
  for (;;) {
    programInput(chip, mic, level);
    setup.inputIsMic = mic;
    setup.inputLevel = level;
    showInputColumn();
    if (setup.calibrationActive != 1) break;
    if (!lookupCalibration(mic, level, &zeroDbVolts)) {
      calibrationNotFound();
      break;
    }
    if (usableCalibrationVolts(zeroDbVolts)) break;
    // Not even 0 dB has a value: stay there and show relative units.
    if (level >= 0) {
      calibrationNotFound();
      break;
    }
    level = static_cast<std::int16_t>(std::min(level + currentLevelStep(), 0));
    setup.lowestUsableLevel = level;
  }
  if (calibratedOnEntry != 1) zeroDbVolts = 1.0;
}
