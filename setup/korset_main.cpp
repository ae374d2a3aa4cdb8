/*
 * Hands korsetMain to runProgram, whose result becomes the exit code.
 */
#include "platform/host.h"
#include "setup/korset.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, korsetMain, {"KORSET", false});
}
