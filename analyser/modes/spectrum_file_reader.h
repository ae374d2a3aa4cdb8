#pragma once
// Reads an .OCT data file back as a compare curve (kind 1) or as a reference
// spectrum (kind 2): its header lines checked against the current setup,
// its band lines, and its label above the control panel.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/spectrum_data.h"

constexpr std::size_t fileLabelLength = 80;
// The rows of the compare and the reference file's labels, left-aligned at x 0.
constexpr int compareLabelRow = 415;
constexpr int referenceLabelRow = 401;

// The display line of the last accepted file: "CompFile: " or "RefFile : ",
// the 10-character name field, then the title; at most 80 characters.
extern char fileLabel[81];

// Reads the file that checkDataFileToRead(path) left open as currentDataFile.
// 0 accepted; 1 not a proper data file; 2 unknown result type; 4 a reference
// file with a coarser band resolution. A refused file changes nothing.
// Without an open file there is nothing to read: 1, and nothing changes.
std::int16_t readSpectrumFile(const char* path, std::int16_t kind);

// The header lines 1 to 11, checked against the current setup, and the
// setup they name, for a program that shows the file.
struct SpectrumFileHeader {
  bool fromKorvan = false;       // the first line is the analyser's own
  std::int16_t status = 0;       // 0; 1 no "Title"; 2 unknown result type; 4 coarser reference
  std::int16_t differences = 0;  // setup items the file was measured with otherwise
  ResultType resultType = ResultType::autopower;  // as read; status 2 when neither
  long octaveFraction = 0;  // n of the file's 1/n octave, 0 when it cannot be read
  std::string title;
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

// Reads the band lines that follow the header into work until a line is not
// three numbers. Autopower values are turned back into powers.
// kind 1 (compare): the first 512 lines become the compare entries.
// kind 2 (reference): each value goes to every band of the current range
// whose centre lies within 1 % of its frequency; the range is then narrowed
// to the bands that got one. Returns 0, or 1 when the reference leaves a gap
// or covers no band (work is then not to be used).
std::int16_t readSpectrumFileBands(std::FILE* file, std::int16_t kind, ResultType resultType,
                                   SpectrumData& work);

// A file line at frequency belongs to the band of that centre when the two
// lie within 1 % of each other.
bool bandCentresMatch(double centre, double frequency);
