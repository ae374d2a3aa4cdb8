#pragma once
// The header lines of an .OCT data file, checked against the current setup.
#include <cstdint>
#include <cstdio>
#include <string>

#include "analyser/analyser_setup.h"

struct SpectrumFileHeader {
  bool fromKorvan = false;       // the first line is the analyser's own
  std::int16_t status = 0;       // 0; 1 no "Title"; 2 unknown result type; 4 coarser reference
  std::int16_t differences = 0;  // setup items the file was measured with otherwise
  ResultType resultType = ResultType::autopower;  // as read; status 2 when neither
  long octaveFraction = 0;       // n of the file's 1/n octave, 0 when it cannot be read
  std::string title;
};

// Reads the header lines 1 to 11 from file; kind 1 is a compare file, 2 a
// reference file. Stops after line 1 when that is not the analyser's own.
// A failed check sets the status and reading goes on, so the status of the
// last failed check stands (title, result type, resolution).
SpectrumFileHeader readSpectrumFileHeader(std::FILE* file, std::int16_t kind);
