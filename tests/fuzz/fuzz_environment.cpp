// The variables every program reads as it starts, beside KOR_CARD and
// KOR_KEYS (targets of their own): the input's parts are KOR_SCALE,
// KOR_CLOCK and KOR_DISPLAY, a part missing leaves its variable unset. A
// program whose variables are all good runs (on the clock asked for), one
// with a bad value ends with exit code 2 before it starts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "emulator/machine.h"
#include "platform/host.h"
#include "platform/window_fit.h"
#include "tests/fuzz/fuzz_arguments.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

constexpr const char* variables[] = {"KOR_SCALE", "KOR_CLOCK", "KOR_DISPLAY"};

bool bodyRan = false;
ClockMode bodyClock = ClockMode::real;

int body(int, char**) {
  bodyRan = true;
  bodyClock = clockMode();
  return 0;
}

bool goodScale(const std::string& scale) {
  double value = 0;
  return scale.empty() || parseScale(scale.c_str(), value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  for (const char* name : {"KOR_CARD", "KOR_SNAPSHOT", "KOR_SCREEN", "DISPLAY", "WAYLAND_DISPLAY"})
    unsetenv(name);
  // A window asked for cannot open: the program goes on headless at once.
  setenv("SDL_VIDEODRIVER", "none", 1);
  // A key script keeps the terminal as it is.
  setenv("KOR_KEYS", "{ENTER}", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> values = partsAtNul(data, size);
  const std::size_t given = values.size();
  values.resize(3);
  for (std::size_t k = 0; k < 3; ++k) {
    if (k < given)
      setenv(variables[k], values[k].c_str(), 1);
    else
      unsetenv(variables[k]);
  }
  const std::string& clock = values[1];
  const bool good = goodScale(values[0]) && (clock.empty() || clock == "real" || clock == "fast");
  char program[] = "korvan";
  char* argv[] = {program, nullptr};
  bodyRan = false;
  const int code = runProgram(1, argv, body, {"KORVAN", true, {"korvan", "Usage: korvan\n"}});
  if (bodyRan != good || code != (good ? 0 : 2)) __builtin_trap();
  // With a key script and no KOR_CLOCK the clock runs fast.
  if (good && bodyClock != (clock == "real" ? ClockMode::real : ClockMode::fast)) __builtin_trap();
  return 0;
}
