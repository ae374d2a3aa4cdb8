#pragma once
// KORSET: finds and checks the sound card, shows the findings and writes
// BLASTER.ENV when the user agrees.

// The program's body for runProgram; returns the exit code.
int korsetMain(int argc, char** argv);
