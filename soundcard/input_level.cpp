#include "soundcard/input_level.h"

#include <algorithm>

#include "analyser/analyser_setup.h"
#include "analyser/text_fields.h"
#include "soundcard/calibration_lookup.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"

double zeroDbVolts = 1.0;

namespace {

// The mixer's volume step in dB: 2 on the CT1745, 4 before it.
int cardLevelStep() {
  return soundCard.dspVersion >= 4.0 ? 2 : 4;
}

// The level step, also before the level range was ever set.
int currentLevelStep() {
  return setup.levelStep > 0 ? setup.levelStep : cardLevelStep();
}

// The lowest level the source's volume field can hold.
std::int16_t lowestMixerLevel(std::int16_t mic) {
  if (soundCard.dspVersion >= 4.0) return -62;
  return mic ? -24 : -56;
}

// A level outside the field (from a hand-edited settings file) would wrap
// round into another gain than the one shown: hold it at the field's ends.
std::int16_t levelInMixerRange(std::int16_t mic, std::int16_t level) {
  return std::clamp<std::int16_t>(level, lowestMixerLevel(mic), 0);
}

void resetMixer() {
  writeMixer(0x00, 0xFF, 0xFF);
  writeMixer(0x01, 0x11, 0xFF);
  writeMixer(0x20, 0x1B, 0xFF);
}

// CT1345: voice off, FM full, the master open only when the FM tone must be
// heard, output filter bypassed and mono, then the source and its volume.
void setUpCt1345(std::int16_t mic, std::int16_t level) {
  const bool toneHeard = setup.toneRequested == 1 || setup.calibrationRequested == 1;
  writeMixer(0x04, 0x00, 0xEE);
  writeMixer(0x26, 0xEE, 0xEE);
  writeMixer(0x22, toneHeard ? 0xEE : 0x00, 0xEE);
  writeMixer(0x0E, 0x20, 0x22);
  const int steps = level / currentLevelStep();
  if (mic) {
    writeMixer(0x0C, 0x2C, 0x2E);
    writeMixer(0x0A, static_cast<std::uint8_t>(steps + 7), 0x06);
  } else {
    writeMixer(0x0C, 0x2E, 0x2E);
    // Both halves of the byte carry the value; the mask keeps three bits of each.
    writeMixer(0x2E, static_cast<std::uint8_t>((steps + 15) * 17), 0xEE);
  }
}

// CT1745: voice off, FM and master full, nothing straight to the output,
// highest input gain, automatic microphone gain, then the source switches
// and its volume (31 + level / 2 in the five-bit field).
void setUpCt1745(std::int16_t mic, std::int16_t level) {
  writeMixer(0x32, 0x00, 0xF8);
  writeMixer(0x33, 0x00, 0xF8);
  writeMixer(0x34, 0xF8, 0xF8);
  writeMixer(0x35, 0xF8, 0xF8);
  writeMixer(0x30, 0xF8, 0xF8);
  writeMixer(0x31, 0xF8, 0xF8);
  writeMixer(0x3C, 0x00, 0x1F);
  writeMixer(0x3F, 0xC0, 0xC0);
  writeMixer(0x40, 0xC0, 0xC0);
  writeMixer(0x43, 0x01, 0x01);
  const auto volume = static_cast<std::uint8_t>(4 * level - 8);
  if (mic) {
    writeMixer(0x3D, 0x01, 0x7F);
    writeMixer(0x3E, 0x01, 0x7F);
    writeMixer(0x3A, volume, 0xF8);
  } else {
    const std::uint8_t lineLeft = 0x10, lineRight = 0x08;
    writeMixer(0x3D, setup.swapChannels ? lineRight : lineLeft, 0x7F);
    writeMixer(0x3E, setup.swapChannels ? lineLeft : lineRight, 0x7F);
    writeMixer(0x38, volume, 0xF8);
    writeMixer(0x39, volume, 0xF8);
  }
}

void programMixer(std::int16_t mic, std::int16_t level) {
  resetMixer();
  if (static_cast<int>(soundCard.dspVersion) == 3) setUpCt1345(mic, level);
  if (soundCard.dspVersion >= 4.0) setUpCt1745(mic, level);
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
  setup.levelStep = static_cast<std::int16_t>(cardLevelStep());
  setup.minInputLevel = lowestMixerLevel(mic);
}

void applyInputSettings(std::int16_t mic, std::int16_t level) {
  if (soundCard.dspVersion < 3.0) return;  // no mixer to set
  const std::int16_t calibratedOnEntry = setup.calibrationActive;
  level = levelInMixerRange(mic, level);
  // A setting whose calibration row holds no usable volts (0 V, or a value
  // no input can have) is not usable: move up one step at a time until a
  // row has a value.
  for (;;) {
    programMixer(mic, level);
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
