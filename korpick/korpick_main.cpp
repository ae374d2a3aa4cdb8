#include "platform/host.h"
#include "korpick/korpick.h"

int main(int argc, char** argv) {
  return runProgram(argc, argv, korpickMain, {"KORPICK", false});
}
