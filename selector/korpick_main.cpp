/*
 * Hands korpickMain to runProgram, whose result becomes the exit code.
 */
#include "platform/host.h"
#include "selector/korpick.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, korpickMain, {"KORPICK", false});
}
