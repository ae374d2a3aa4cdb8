#pragma once
// What KORSHOW shows of the files: the view the keys choose, and the value
// of every curve at every band in that view.
#include <string>

#include "korshow/frequency_weighting.h"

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

extern ShowView view;

bool showsImpedance();
// The axis the view needs: dB for spectra, Ohm or percent for impedances.
AxisKind axisOfView();

// The value of file f at union band b as the view shows it: weighting, sound
// pressure (less the microphone's correction) and difference applied. False
// where the file (or, for the difference, the first file) has no such band.
bool viewValue(int f, int b, double& value);

// Whether the sound-pressure view applies to file f (calibrated, a
// sensitivity known).
bool inSoundPressure(int f);

// The sum of the band powers of file f, weighted and in sound pressure as the
// view is, in dB; the difference is not applied.
double overallLevel(int f);
// The weighting as the units name it: "(A)", "(C)"; empty for Z.
std::string weightingSuffix();
// Its unit: "dB", "dBV", "dB SPL", with the weighting: "dB(A) SPL".
std::string levelUnit(int f);
// The view in words, for the table: weighting, difference, sound pressure
// and the correction file, band sums.
std::string viewDescription();
// The same for the line above the legend, at most width characters: in
// shortened words where the full ones do not fit ("A-wtd., re ROOM.OCT,
// SPL 10.00 mV/Pa, corr. MIC.TXT, 1/3 sums (whole)"), the file
// names then shortened around a ~; offAxis adds that values lie beyond the
// axis.
std::string viewLine(std::size_t width, bool offAxis);
