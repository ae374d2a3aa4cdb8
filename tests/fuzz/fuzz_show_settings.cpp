// KORSHOW.DEF as KORSHOW reads it at its start, then written back and read
// again as the next start would: the sensitivity is a usable number or
// none, and the correction file's name comes back as it went.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "korshow/show_settings.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  writeFuzzFile(showSettingsFileName, data, size);
  const ShowSettings read = readShowSettings();
  if (!std::isfinite(read.sensitivity) || read.sensitivity < 0.0) __builtin_trap();
  if (!writeShowSettings(read)) __builtin_trap();
  const ShowSettings again = readShowSettings();
  if (std::strcmp(again.correctionFile.c_str(), read.correctionFile.c_str()) != 0) __builtin_trap();
  return 0;
}
