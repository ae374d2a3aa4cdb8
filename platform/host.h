#pragma once
// Ending the program and what surrounds main: one [[noreturn]] call ends
// the program with an exit code; runProgram turns it into the process exit
// after restoring the terminal, writing KOR_SCREEN/KOR_SNAPSHOT and closing
// the window. Tests catch ProgramEnd.
#include <string>

struct ProgramEnd {
  int code;
};

[[noreturn]] void endProgram(int code);

struct ProgramTraits {
  const char* title;  // window title, "KORVAN"
  bool usesGraphics;  // KORVAN: true; KORSET, KORPICK: false
};

// Sets up the emulated PC from KOR_CARD (exit 2 on a bad word), the clock
// (KOR_CLOCK), the keyboard (KOR_KEYS), the console and the display, runs
// body and returns its exit code.
int runProgram(int argc, char** argv, int (*body)(int, char**), const ProgramTraits& traits);

// Environment variable or empty.
std::string hostEnvironment(const char* name);
