#pragma once
// What surrounds main: runProgram turns the end of the program (endProgram)
// into the process exit after restoring the terminal, writing
// KOR_SCREEN/KOR_SNAPSHOT and closing the window.
#include "platform/host_environment.h"
#include "platform/program_end.h"

struct ProgramTraits {
  const char* title;  // window title, "KORVAN"
  // KORVAN, KORSHOW: true; KORSET, KORPICK: false (their screens are all
  // text, seen on a terminal as in the window)
  bool usesGraphics;
};

// Sets up the emulated PC from KOR_CARD (exit 2 on a bad word), the clock
// (KOR_CLOCK), the keyboard (KOR_KEYS), the console and the display, runs
// body and returns its exit code.
int runProgram(int argc, char** argv, int (*body)(int, char**), const ProgramTraits& traits);
