#pragma once
// The text screens shown while the command line is read.

void showOptionHelp();
void showCalibrationIntro();
void showImpedanceIntro();
