#pragma once
// The File topic of the main menu: save the spectrum on screen, load a
// compare curve or a reference spectrum, unload both.
#include "analyser/analysis/peak_hold.h"

void fileMenu(PeakHold& hold);  // hold: its owner's, for the redraws
