#pragma once
// One [[noreturn]] call ends the program with an exit code: it throws
// ProgramEnd, which runProgram turns into the process exit. Tests catch it.

struct ProgramEnd {
  int code;
};

[[noreturn]] void endProgram(int code);
