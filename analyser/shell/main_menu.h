#pragma once
// KORVAN's start-up, main menu loop and exit path.
#include "analyser/analysis/peak_hold.h"

// The program body run by korvan_main.cpp.
int korvanMain(int argc, char** argv);
// The menu loop over the main screen, whose peak hold is the caller's.
void mainMenu(PeakHold& hold);
