/*
 * Builds the calibration table as text in the caller's string, which reaches the disk only in the
 * last step. The caller starts the text once, then adds for each input its section, column header
 * and one row per setting; that order is the caller's to keep, as nothing here checks it.
 */
#include "analyser/modes/calibration_file.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "analyser/modes/data_file_line.h"
#include "platform/replace_file.h"
#include "soundcard/calibration_lookup.h"
#include "soundcard/card_capabilities.h"

void beginCalibrationFile(std::string& text) {
  text.clear();
  appendDataFileLine(text, "#This file contains the calibration values for");
  // The mixer's file, named as the readers pick it.
  appendDataFileLine(text, cardCapabilities().mixer == MixerChip::ct1745
                               ? "#all mixer settings in 16-bit sampling mode"
                               : "#all mixer settings in 8-bit sampling mode");
}

void addInputSection(std::string& text, bool mic, double referenceVolts) {
  appendDataFileLine(text, mic ? "Input=Mic" : "Input=Line");
  appendDataFileLine(text, "1000 Hz reference signal level [V]=%6.4f", referenceVolts);
}

void addPeakLine(std::string& text, double peak) {
  appendDataFileLine(text, "Maximum Amplitude at frequency [Hz]=%5.3f", peak);
}

void addColumnHeader(std::string& text) {
  appendDataFileLine(text, "Setting [dB]\tMeasured [dB]\t0 dB equals [V]");
}

void addLevelRow(std::string& text, std::int16_t setting, double power, double referenceVolts) {
  // Both formulas need a power above 0. With power 0.25 and 1 V the row reads -6.02 dB and 2.0000
  // V, since sqrt(0.25) halves the divisor.
  appendDataFileLine(text, "%d\t%4.2f\t%6.4f", setting, 10.0 * std::log10(power),
                     referenceVolts / std::sqrt(power));
}

void addUnusableRow(std::string& text, std::int16_t setting) {
  // Fills the same three columns as a measured row.
  appendDataFileLine(text, "%d\t-99.99\t0.00", setting);
}

bool finishCalibrationFile(const std::string& text) {
  return replaceFile(calibrationFileName(), text);
}
