#include "platform/host.h"
#include "korset/korset.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, korsetMain, {"KORSET", false});
}
