#include "analyser/modes/calibration_file.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/replace_file.h"
#include "soundcard/calibration_lookup.h"
#include "soundcard/sound_card_config.h"

namespace {

std::string text;

void addLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
void addLine(const char* format, ...) {
  char line[120];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  text += line;
  text += "\r\n";
}

}  // namespace

void beginCalibrationFile() {
  text.clear();
  addLine("#This file contains the calibration values for");
  // The sampling mode the readers pick the file by.
  addLine(soundCard.dspVersion >= 4.0 ? "#all mixer settings in 16-bit sampling mode"
                                      : "#all mixer settings in 8-bit sampling mode");
}

void addInputSection(std::int16_t mic, double referenceVolts) {
  addLine(mic ? "Input=Mic" : "Input=Line");
  addLine("1000 Hz reference signal level [V]=%6.4f", referenceVolts);
}

void addPeakLine(double peak) {
  addLine("Maximum Amplitude at frequency [Hz]=%5.3f", peak);
}

void addColumnHeader() {
  addLine("Setting [dB]\tMeasured [dB]\t0 dB equals [V]");
}

void addLevelRow(std::int16_t setting, double power, double referenceVolts) {
  addLine("%d\t%4.2f\t%6.4f", setting, 10.0 * std::log10(power), referenceVolts / std::sqrt(power));
}

void addUnusableRow(std::int16_t setting) {
  addLine("%d\t-99.99\t0.00", setting);
}

bool finishCalibrationFile() {
  return replaceFile(calibrationFileName(), text);
}

const char* calibrationFileText() {
  return text.c_str();
}
