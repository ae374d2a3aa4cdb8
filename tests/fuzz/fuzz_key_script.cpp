// A key script as KOR_KEYS=@FILE gives it. The script is only read and
// parsed, never played: its snapshot steps would write where they say.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  writeFuzzFile("keys", data, size);
  useKeyScript("@keys");
  std::vector<KeyScriptStep> steps;
  parseKeyScript(std::string(reinterpret_cast<const char*>(data), size), steps);
  useKeyScript("");
  return 0;
}
