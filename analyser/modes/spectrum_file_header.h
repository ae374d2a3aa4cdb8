#pragma once
// The header lines of an .OCT data file, checked against the current setup.
#include <cstdint>
#include <cstdio>
#include <string>

struct SpectrumFileHeader {
  bool fromKorvan = false;       // the first line is the analyser's own
  std::int16_t status = 0;       // 0; 1 no "Title"; 2 unknown result type; 4 coarser reference
  std::int16_t differences = 0;  // setup items the file was measured with otherwise
  std::int16_t resultType = -1;  // 0 autopower, 1 impedance, -1 neither
  long octaveFraction = 0;       // n of the file's 1/n octave, 0 when it cannot be read
  std::string title;
  // The setup the file names, for a program that shows it.
  long sampleRate = 0;  // as read; 0 without a number
  long blockSize = 0;
  std::string windowName;
  std::int16_t calibrated = -1;  // 0 "No", 1 "Yes", -1 neither
  double zeroDbVolts = 0.0;      // the volts of 0 dB a calibrated file names
};

// Reads the header lines 1 to 11 from file; kind 1 is a compare file, 2 a
// reference file. Stops after line 1 when that is not the analyser's own.
// A failed check sets the status and reading goes on, so the status of the
// last failed check stands (title, result type, resolution).
SpectrumFileHeader readSpectrumFileHeader(std::FILE* file, std::int16_t kind);
