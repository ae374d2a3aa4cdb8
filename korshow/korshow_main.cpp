/*
 * Hands korshowMain, its name and usage text to runProgram and returns the exit code.
 */
#include "korshow/korshow.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, korshowMain, {"KORSHOW", true, {"korshow", korshowUsageText}});
}
