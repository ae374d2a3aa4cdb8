/*
 * Hands korsetMain to runProgram and returns its result.
 */
#include "korset/korset.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, korsetMain, {"KORSET", false});
}
