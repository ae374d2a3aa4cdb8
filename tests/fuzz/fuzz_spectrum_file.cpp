// An .OCT file loaded through the File menu's path, as compare curve or as
// reference against a band grid. The first byte picks the kind (bit 0), the
// band resolution (bits 1-2), the block size (bits 3-5) and the sampling
// rate (bits 6-7); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/modes/spectrum_file_load.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"
#include "tests/fuzz/fuzz_folder.h"
#include "tests/support/soundcard/card_description.h"

namespace {

void useGrid(std::uint8_t choice) {
  constexpr std::int16_t bands[] = {10, 20, 40, 80};
  constexpr std::uint16_t rates[] = {11025, 22050, 44100, 44100};
  setup = AnalyserSetup{};
  setup.sampleRate = rates[(choice >> 6) & 3];
  setup.blockSize = static_cast<std::uint16_t>(1024 << ((choice >> 3) & 7) % 5);
  setup.bandsPerDecade = bands[(choice >> 1) & 3];
  setup.windowType = 1;
  std::strcpy(setup.windowName, "Hanning");
  setup.yAxisLog = 1;
  setup.yMin = -100;
  setup.pixelsPerDecade = computePixelsPerDecade();
  spectrum = SpectrumData{};
  buildFrequencyAxis();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  describeSb16Card();
  return initGraphicsMode();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  useGrid(data[0]);
  zeroDbVolts = 1.0;
  writeFuzzFile("FUZZ.OCT", data + 1, size - 1);
  answerPromptsWithReturn();
  const std::int16_t kind = data[0] % 2 == 0 ? 1 : 2;
  runToEnd([kind] { loadSpectrumFile("FUZZ", kind); });
  return 0;
}
