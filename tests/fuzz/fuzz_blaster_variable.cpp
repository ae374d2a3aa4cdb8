// The BLASTER variable as KORSET reads it: every item the probing looks for,
// then a whole KORSET run on the emulated card with the variable set, the
// offer to write BLASTER.ENV declined.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "emulator/machine.h"
#include "korset/blaster_variable.h"
#include "korset/korset.h"
#include "platform/keyboard.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  setClockMode(ClockMode::fast);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An environment variable ends at its first NUL.
  const std::string blaster(reinterpret_cast<const char*>(data), size);
  const std::string variable = blaster.substr(0, blaster.find('\0'));
  std::uint16_t port = 0;
  std::uint8_t digit = 0;
  std::string text;
  for (char letter : std::string("ADHIMPT")) {
    blasterHex(variable, letter, port);
    blasterDigit(variable, letter, digit);
    blasterItemText(variable, letter, 3, text);
  }
  if (variable.empty() || !configureMachine("sb16").empty()) return 0;
  setenv("BLASTER", variable.c_str(), 1);
  if (!useKeyScript("{ENTER}{ENTER}{ENTER}nnnn").empty()) std::abort();
  runToEnd([] { korsetMain(0, nullptr); });
  useKeyScript("");
  return 0;
}
