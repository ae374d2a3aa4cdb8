// BLASTER.ENV as KORVAN reads it at start: the values, the checks, the DSP
// reset on the emulated card.
#include <cstddef>
#include <cstdint>

#include "emulator/machine.h"
#include "soundcard/blaster_env_file.h"
#include "soundcard/sound_card_config.h"
#include "tests/fuzz/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  setClockMode(ClockMode::fast);
  return configureMachine("sb16").empty() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  writeFuzzFile("BLASTER.ENV", data, size);
  soundCard = SoundCardConfig{};
  runToEnd(readSoundCardConfig);
  return 0;
}
