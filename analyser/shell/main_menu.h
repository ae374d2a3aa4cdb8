#pragma once
// KORVAN's start-up, main menu loop and exit path.
#include "analyser/analysis/peak_hold.h"
#include "analyser/key_dialogue.h"

// The program body run by korvan_main.cpp.
int korvanMain(int argc, char** argv);
// The menu loop over the main screen, whose peak hold and menu keys are the
// caller's.
void mainMenu(PeakHold& hold, const MenuKeyActions& actions);
