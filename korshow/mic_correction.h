#pragma once
// A measurement microphone's correction file: text lines of frequency in Hz
// and correction in dB, read once and interpolated at the band centres.
#include <string>
#include <vector>

struct MicCorrection {
  std::string name;               // as typed; empty while no file corrects
  std::vector<double> frequency;  // Hz, rising
  std::vector<double> db;
};

// The correction the sound-pressure view subtracts.
extern MicCorrection micCorrection;

// Reads the file name into correction: lines that do not start with a number
// are skipped; a line that does holds the frequency and the correction
// (blanks, TABs or a comma between), anything after is ignored. Returns ""
// when the file gives at least two lines of rising frequencies, else the
// message naming the file (and the line), correction then unchanged.
std::string readMicCorrection(const std::string& name, MicCorrection& correction);

// The correction at frequency: linear over log frequency between the file's
// lines, held at its end values outside them; 0 without a file.
double correctionAt(const MicCorrection& correction, double frequency);
