#pragma once
// What a piece of the program ends it with.
#include "platform/host.h"

// Calls body and returns the exit code it ends the program with, -1 when it returns.
template <typename Body>
int exitCodeOf(Body body) {
  try {
    body();
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  return -1;
}
