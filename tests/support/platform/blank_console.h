#pragma once
// A console as a program finds it at its start: every cell blank in the
// normal attribute, the cursor at (1, 1), the normal attribute set.
#include "platform/console.h"

inline void blankConsole() {
  consoleSetAttribute(0x07);
  consoleClear();
}
