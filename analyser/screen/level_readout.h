#pragma once
// The sound level meter's readout, in the strip between the plot and the
// level meter: the unit, then the current LAF, LAeq, LAFmax and LAFmin since
// Start and LCpeak since Start, each a label over its value. Every value is
// written into its field, which is cleared first, as the status fields are.
#include "analyser/analysis/level_history.h"
#include "analyser/analysis/level_unit.h"

// The labels and the unit, with empty values.
void drawLevelReadout(const LevelUnit& unit);
// The values of the measurement so far.
void showLevelReadout(const SoundLevelMeter& meter, const LevelUnit& unit);
// Takes the readout off the screen (the panel's colour again).
void clearLevelReadout();

// Where it is.
constexpr int levelReadoutLeft = 552;
constexpr int levelReadoutWidth = 7;  // characters
constexpr int levelReadoutTop = 44;
constexpr int levelReadoutBottom = 196;
