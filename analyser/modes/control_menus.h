#pragma once
// The Input, Meas/Avg and Y-scale menus.
#include <cstdint>

#include "analyser/analysis/peak_hold.h"

// The measured curves they take away and draw again are the hold's owner's.
void inputMenu(bool levelOnly, PeakHold& hold);
void averagingMenu(bool countOnly);
void yScaleMenu(PeakHold& hold);
