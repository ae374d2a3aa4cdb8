/*
 * Throws the exit code, so destructors run on the way to the catcher.
 */
#include "platform/program_end.h"

void endProgram(int code) {
  throw ProgramEnd{code};
}
