/*
 * Hands korpickMain to runProgram and returns its result as the exit code.
 */
#include "korpick/korpick.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, korpickMain, {"KORPICK", false});
}
