// LEVTAB8.CAL and LEVTAB16.CAL as KORVAN reads them: the title check, the
// lookup of levels of both inputs, and the input setting that moves up
// past unusable rows. The first byte picks the card (even: 16-bit, odd:
// 8-bit), the rest is the file.
#include <cstddef>
#include <cstdint>

#include "analyser/analyser_setup.h"
#include "analyser/modes/input_level.h"
#include "analyser/spectrum_data.h"
#include "emulator/machine.h"
#include "soundcard/calibration_lookup.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"
#include "tests/fuzz/fuzz_folder.h"
#include "tests/support/soundcard/card_description.h"

namespace {

// The card and its record as BLASTER.ENV would give them.
void useCard(bool sixteenBit) {
  configureMachine(sixteenBit ? "sb16" : "sbpro");
  describeCard(sixteenBit ? 4.05 : 3.02, sixteenBit ? 5 : 8);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  enterFuzzFolder();
  setClockMode(ClockMode::fast);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool sixteenBit = data[0] % 2 == 0;
  useCard(sixteenBit);
  writeFuzzFile(calibrationFileName(), data + 1, size - 1);
  checkCalibrationTitle();
  double volts = 0;
  for (std::int16_t mic = 0; mic <= 1; ++mic) {
    // The first level, one inside and the last: the input setting below
    // looks up the rows between.
    for (std::int16_t level : {0, -30, -62}) lookupCalibration(mic, level, &volts);
    setup = AnalyserSetup{};
    setup.calibrationActive = 1;
    setLevelRange(mic);
    setup.lowestUsableLevel = setup.minInputLevel;
    applyInputSettings(mic, setup.minInputLevel);
    if (setup.calibrationActive == 1 && !usableCalibrationVolts(zeroDbVolts)) __builtin_trap();
  }
  return 0;
}
