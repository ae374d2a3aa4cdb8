#pragma once
// What surrounds main: runProgram answers --help and --version, and turns
// the end of the program (endProgram) into the process exit after restoring
// the terminal, writing KOR_SCREEN/KOR_SNAPSHOT and closing the window.
#include "platform/gnu_options.h"
#include "platform/host_environment.h"
#include "platform/program_end.h"

struct ProgramTraits {
  const char* title;  // window title, "KORVAN"
  // KORVAN, KORSHOW: true; KORSET, KORPICK: false (their screens are all
  // text, seen on a terminal as in the window)
  bool usesGraphics;
  ProgramUsage usage;
};

// Answers the GNU options first (nothing else is set up for them); then sets
// up the emulated PC from KOR_CARD (exit 2 on a bad word), the clock
// (KOR_CLOCK), the keyboard (KOR_KEYS), the console and the display, runs
// body with the arguments (a bare "--" left out) and returns its exit code.
int runProgram(int argc, char** argv, int (*body)(int, char**), const ProgramTraits& traits);

// For a run that needs no screen, keyboard or KOR_* variable (korvan
// --analyse): the ending signals caught, the fast clock, no window; body
// builds the emulated PC it needs. Its exit code, as runProgram gives it.
int runWithoutScreen(int argc, char** argv, int (*body)(int, char**), const char* title);
