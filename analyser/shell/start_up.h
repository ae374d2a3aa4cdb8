#pragma once
// KORVAN's start-up: from the program defaults to the first screen, the
// mixer and the test tone. Failures on the way end the program with exit
// code 1 where they happen.
#include "analyser/analysis/peak_hold.h"
#include "analyser/key_dialogue.h"

// hold: the peak hold of the main screen, the caller's (off at the start);
// actions: the caller's menu keys, for the modes the command line asks for.
void runStartUp(int argc, char** argv, PeakHold& hold, const MenuKeyActions& actions);
// The main screen's first draw, with the files the settings name read
// while its plot is still to come.
void drawFirstMainScreen(PeakHold& hold);
// The time view always starts with a linear axis of -100..100.
void applyTimeViewAxis();
