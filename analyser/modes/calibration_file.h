#pragma once
// The calibration file the calibration mode writes (LEVTAB8.CAL or
// LEVTAB16.CAL): for each input a section with the multimeter reading and one
// row per level setting. Its text, the caller's, is kept until it is
// complete and then replaces the old file in one piece, so that a run that
// fails half-way leaves the old calibration as it was.
#include <cstdint>
#include <string>

// Starts a new text with the title and the sampling-mode line of this card.
void beginCalibrationFile(std::string& text);
// "Input=Line" or "Input=Mic" and the reference line with the reading in volts.
void addInputSection(std::string& text, bool mic, double referenceVolts);
// The frequency at which the calibration tone was found.
void addPeakLine(std::string& text, double peak);
// The column header in front of the rows of an input.
void addColumnHeader(std::string& text);
// The row of setting: the measured level 10 log10(power) and the volts of
// band power 1, referenceVolts / sqrt(power).
void addLevelRow(std::string& text, std::int16_t setting, double power, double referenceVolts);
// The row of a setting at which the calibration tone was not the strongest band.
void addUnusableRow(std::string& text, std::int16_t setting);
// Writes the text as the card's calibration file; false (the old file, if
// any, left as it was) when it cannot be written.
bool finishCalibrationFile(const std::string& text);
