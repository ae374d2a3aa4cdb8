#pragma once
// The Input, Meas/Avg and Y-scale menus.
#include <cstdint>

#include "analyser/analysis/peak_hold.h"
#include "analyser/key_dialogue.h"

// The measured curves they take away and draw again are the hold's owner's;
// actions: the menu keys of the caller.
void inputMenu(bool levelOnly, PeakHold& hold, const MenuKeyActions& actions);
void averagingMenu(bool countOnly, const MenuKeyActions& actions);
void yScaleMenu(PeakHold& hold, const MenuKeyActions& actions);
