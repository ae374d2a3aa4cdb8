#pragma once
// The row of a calibration file (LEVTAB8.CAL, LEVTAB16.CAL) for one input and
// level: the volts that correspond to 0 dB there.
#include <cstdint>

// The file the readers use for this card: LEVTAB16.CAL from DSP 4.0 on,
// LEVTAB8.CAL below.
const char* calibrationFileName();

// -1 when the calibration file does not open; otherwise 1 when its first
// line is the title the calibration mode writes, 0 when it is not.
int checkCalibrationTitle();

// Searches forward for the "Input=Line" / "Input=Mic" section, its column
// header and the row of level. Returns 1 with the row's volts in *volts when
// the row was found, 0 when the file, the section, the header or the row is
// missing (a damaged row ends the search too). *volts then holds the last
// value read, as the rows are stored while reading.
int lookupCalibration(std::int16_t mic, std::int16_t level, double* volts);

// Volts that a row may give for 0 dB: finite, above 0 and at most
// calibrationVoltsLimit. A row with any other value (0, negative, nan, inf,
// absurdly large) marks a setting that cannot be used.
constexpr double calibrationVoltsLimit = 1000.0;
bool usableCalibrationVolts(double volts);
