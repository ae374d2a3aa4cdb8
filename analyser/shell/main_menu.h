#pragma once
// KORVAN's start-up, main menu loop and exit path.

// The program body run by korvan_main.cpp.
int korvanMain(int argc, char** argv);
void mainMenu();
