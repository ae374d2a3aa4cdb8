#pragma once
// The File topic of the main menu: save the spectrum on screen, load a
// compare curve or a reference spectrum, unload both.
#include "analyser/analysis/peak_hold.h"
#include "analyser/key_dialogue.h"

// hold: its owner's, for the redraws; actions: the owner's menu keys.
void fileMenu(PeakHold& hold, const MenuKeyActions& actions);
