// A microphone correction file as KORSHOW's m key reads it, then the
// correction at frequencies from below the file's first line to above its
// last: a file that is taken gives a finite correction everywhere, one that
// is refused leaves the correction as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "korshow/mic_correction.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

constexpr const char* fileName = "MIC.TXT";

bool finiteEverywhere(const MicCorrection& correction) {
  for (double frequency = 0.5; frequency < 1e6; frequency *= 1.07) {
    if (!std::isfinite(correctionAt(correction, frequency))) return false;
  }
  for (std::size_t k = 0; k + 1 < correction.frequency.size(); ++k) {
    const double between =
        std::sqrt(correction.frequency[k]) * std::sqrt(correction.frequency[k + 1]);
    if (!std::isfinite(correctionAt(correction, between))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  writeFuzzFile(fileName, data, size);
  MicCorrection correction;
  correction.name = "before";
  if (!readMicCorrection(fileName, correction).empty()) {
    if (correction.name != "before" || !correction.frequency.empty()) __builtin_trap();
    return 0;
  }
  if (correction.frequency.size() < 2 || correction.frequency.size() != correction.db.size())
    __builtin_trap();
  if (!finiteEverywhere(correction)) __builtin_trap();
  return 0;
}
