#pragma once
// What KORSHOW shows: the files, their bands together, the microphone's
// correction and the view. korshowMain owns it and passes it to what draws
// and what the keys change.
#include <string>
#include <vector>

#include "korshow/band_union.h"
#include "korshow/frequency_weighting.h"
#include "korshow/mic_correction.h"
#include "korshow/shown_files.h"

// dB SPL (re 20 µPa) of 0 dBV at a sensitivity of 1 V/Pa.
constexpr double splAtOneVoltPerPascal = 93.98;

// The kinds of amplitude axis: dB (10 dB divisions), Ohm on decades, and the
// percent ratio of impedances in the difference view.
enum AxisKind { decibelAxis = 0, ohmAxis = 1, percentAxis = 2 };

struct ShowView {
  bool difference = false;  // every curve minus (impedance: over) the first
  Weighting weighting = weightingZ;
  bool soundPressure = false;  // calibrated files in dB SPL
  double sensitivity = 0.0;    // microphone, mV/Pa; 0 while unknown
  long bandSums = 0;           // 3 or 1: 1/n-octave sums; 0: the files' own bands
  int cursor = 0;              // band of the union under the cursor
  int selected = 0;            // the cursor's curve: a file
  AxisKind axis = decibelAxis;
  int yMax = 0;
  int yMin = 0;
};

struct Show {
  std::vector<ShownFile> files;  // in the order given; at most six
  // One line per name given, in that order: empty for a shown file, else the
  // message that says why it is left out.
  std::vector<std::string> leftOutMessages;
  std::vector<UnionBand> bands;  // of all files, ascending by frequency
  MicCorrection correction;      // subtracted in the sound-pressure view
  ShowView view;
};
