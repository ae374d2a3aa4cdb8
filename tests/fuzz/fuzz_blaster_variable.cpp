// The BLASTER variable as KORSET reads it: every item the probing looks for,
// then a whole KORSET run on the emulated card with the variable set, the
// offer to write BLASTER.ENV declined. KORSET takes from the variable only
// the ports and digits the item readers give, and prints it whole; so a run
// is made only for items and a length (in steps of 16) not seen before: a
// run costs as much as thousands of readings, and another of the same kind
// would do the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <unordered_set>

#include "emulator/machine.h"
#include "korset/blaster_variable.h"
#include "korset/korset.h"
#include "platform/keyboard.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

std::unordered_set<std::size_t> kindsRun;

// True the first time the variable's items and length step are seen.
bool newKind(const std::string& items, std::size_t lengthStep) {
  // Bounded, so that a long run stays in its memory.
  if (kindsRun.size() > 1000000) kindsRun.clear();
  return kindsRun.insert(std::hash<std::string>{}(items + '/' + std::to_string(lengthStep))).second;
}

}  // namespace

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
  std::string text, items;
  for (char letter : std::string("ADHIMPT")) {
    items += blasterHex(variable, letter, port) ? std::to_string(port) : "-";
    items += blasterDigit(variable, letter, digit) ? std::to_string(digit) : "-";
    blasterItemText(variable, letter, 3, text);
  }
  if (variable.empty() || !newKind(items, variable.size() / 16)) return 0;
  if (!configureMachine("sb16").empty()) return 0;
  setenv("BLASTER", variable.c_str(), 1);
  if (!useKeyScript("{ENTER}{ENTER}{ENTER}nnnn").empty()) std::abort();
  runToEnd([] { korsetMain(0, nullptr); });
  useKeyScript("");
  return 0;
}
