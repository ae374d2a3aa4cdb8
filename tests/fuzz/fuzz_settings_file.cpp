// KORVAN.DEF as the start-up reads it, with the prompts it may show answered.
#include <cstddef>
#include <cstdint>

#include "analyser/analyser_setup.h"
#include "analyser/shell/settings_file.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  return initGraphicsMode();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  writeFuzzFile("KORVAN.DEF", data, size);
  setup = AnalyserSetup{};
  soundCard = SoundCardConfig{};
  soundCard.dspVersion = 4.05;
  answerPromptsWithReturn();
  runToEnd(loadSettings);
  return 0;
}
