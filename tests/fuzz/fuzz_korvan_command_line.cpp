// KORVAN's own options (-b4, /f22, ?, c ...): the input's parts are the
// arguments, read over the program's defaults with every help and mode
// screen answered. Whatever they are, the setup holds only values the
// analyser has.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/shell/command_line.h"
#include "platform/graphics.h"
#include "tests/fuzz/fuzz_arguments.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

bool oneOf(long value, std::initializer_list<long> allowed) {
  for (long each : allowed) {
    if (value == each) return true;
  }
  return false;
}

bool usableSetup() {
  return oneOf(setup.sampleRate, {11025, 22050, 44100}) &&
         oneOf(setup.blockSize, {1024, 2048, 4096, 8192, 16384}) &&
         oneOf(setup.bandsPerDecade, {10, 20, 40, 80}) && oneOf(setup.pageFrame, {1, 2}) &&
         setup.windowType >= 0 && setup.windowType <= 3 &&
         (setup.toneRequested == 0 || (setup.toneFrequency >= 20 && setup.toneFrequency <= 10000));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  return initGraphicsMode();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzArguments arguments("KORVAN", data, size);
  setProgramDefaults();
  answerPromptsWithReturn();
  runToEnd([&arguments] { parseCommandLine(arguments.argc(), arguments.argv()); });
  if (!usableSetup()) __builtin_trap();
  return 0;
}
