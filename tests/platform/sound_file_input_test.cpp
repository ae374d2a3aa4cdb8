// A sound file plugged into the card's line input for a whole-file
// measurement: the machine it builds and the file's length and rate.
#include "platform/sound_file_input.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "emulator/machine.h"
#include "tests/support/common/wav_bytes.h"
#include "tests/support/common/work_folder.h"

namespace {

// A measurement never waits for the wall clock, whatever clock the program
// ran in before the file was plugged.
TEST(SoundFileOnLine, PlugBuildsTheMachineInTheFastClock) {
  for (const ClockMode before : {ClockMode::real, ClockMode::fast}) {
    ASSERT_EQ(configureMachine(""), "");
    setClockMode(before);
    WorkFolder folder;
    const std::vector<float> samples(2205, 0.25f);
    folder.write("tone.wav", floatWavBytes(22050, 1, samples));
    SoundFileOnLine jack;
    EXPECT_EQ(jack.plug((folder / "tone.wav").string()), "");
    EXPECT_EQ(clockMode(), ClockMode::fast);
    EXPECT_EQ(jack.frames(), samples.size());
    EXPECT_EQ(jack.rate(), 22050);
  }
  setClockMode(ClockMode::fast);
}

}  // namespace
