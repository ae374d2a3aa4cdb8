/*
 * Hands korvanMain to the platform host and returns its result.
 */
#include "analyser/shell/main_menu.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, korvanMain, {"KORVAN", true});
}
