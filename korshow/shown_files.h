#pragma once
// The spectrum files KORSHOW shows: what each one holds, read once at start.
#include <string>
#include <vector>

#include "analyser/spectrum_data.h"

constexpr int maxShownFiles = 6;

struct ShownFile {
  std::string name;  // as given on the command line, e.g. "ROOM.OCT", or with
                     // ".OCT" added when only that was found
  std::string title;
  long sampleRate = 0;
  long blockSize = 0;
  long octaveFraction = 0;  // n of 1/n octave
  std::string windowName;
  bool impedance = false;   // Ohm instead of dB
  bool calibrated = false;  // dBV instead of dB
  // The bands as the file holds them.
  int ownCount = 0;
  double ownFrequency[maxBands] = {};
  double ownValue[maxBands] = {};  // as the file states it: dB, dBV or Ohm
  // The bands shown: the file's own, or their octave or third-octave sums.
  long shownFraction = 0;  // n of the sums' 1/n octave; 0 for the own bands
  int bandCount = 0;
  double frequency[maxBands] = {};
  double value[maxBands] = {};
};

// The names of the command line: each argument one name, blanks and all
// (the shell has already split disp.bat's line into its words).
std::vector<std::string> fileNamesOf(int argc, char** argv);

// Reads every named file into files, found whatever its case; a name without
// an extension that does not exist is tried with .OCT. One that is missing,
// not a spectrum file of the analyser, of the other result type than the
// first shown one, or beyond the sixth is left out with its message. One line
// per name in leftOutMessages: empty for a shown file, else that message.
// False when none is left.
bool loadShownFiles(const std::vector<std::string>& names, std::vector<ShownFile>& files,
                    std::vector<std::string>& leftOutMessages);
