// A sound file plugged into the card's line input for a whole-file
// measurement: the machine it builds and the file's length and rate.
#include "platform/sound_file_input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "emulator/machine.h"
#include "tests/support/common/wav_bytes.h"
#include "tests/support/common/work_folder.h"

namespace {

std::size_t openDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// A measurement never waits for the wall clock, whatever clock the program
// ran in before the file was plugged; the file is not kept open.
TEST(SoundFileOnLine, PlugBuildsTheMachineInTheFastClock) {
  for (const ClockMode before : {ClockMode::real, ClockMode::fast}) {
    ASSERT_EQ(configureMachine(""), "");
    setClockMode(before);
    WorkFolder folder;
    const std::vector<float> samples(2205, 0.25f);
    folder.write("tone.wav", floatWavBytes(22050, 1, samples));
    const std::size_t descriptors = openDescriptors();
    SoundFileOnLine jack;
    EXPECT_EQ(jack.plug((folder / "tone.wav").string()), "");
    EXPECT_EQ(openDescriptors(), descriptors) << "the file is read, not held open";
    EXPECT_EQ(clockMode(), ClockMode::fast);
    EXPECT_EQ(jack.frames(), samples.size());
    EXPECT_EQ(jack.rate(), 22050);
  }
  setClockMode(ClockMode::fast);
}

// Files that give no samples to play are refused with a reason (the
// library's own for what it cannot open), and closed again.
TEST(SoundFileOnLine, FilesWithoutSamplesAreRefused) {
  const struct {
    const char* what;
    std::string bytes;
    const char* reason;  // nullptr: any
  } cases[] = {
      {"no frames", wavBytes(22050, 1, {}), "no samples"},
      {"a rate of 0", wavBytes(0, 1, {1, 2, 3, 4}), nullptr},
      {"no channels", wavBytes(22050, 0, {1, 2, 3, 4}), nullptr},
      {"not a sound file", "RIFF", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder folder;
    folder.write("refused.wav", c.bytes);
    const std::size_t descriptors = openDescriptors();
    SoundFileOnLine jack;
    const std::string problem = jack.plug((folder / "refused.wav").string());
    EXPECT_NE(problem, "");
    EXPECT_EQ(openDescriptors(), descriptors) << "the file closed again";
    if (c.reason) {
      EXPECT_EQ(problem, c.reason);
    }
  }
}

// A file of two channels whose mono copy cannot be made (the temporary
// folder is gone) is refused, and leaves no file open behind it.
TEST(SoundFileOnLine, AStereoFileWithoutRoomForItsCopyIsRefusedClosed) {
  WorkFolder folder;
  folder.write("stereo.wav", floatWavBytes(22050, 2, std::vector<float>(400, 0.5f)));
  const char* tmp = std::getenv("TMPDIR");
  const std::string saved = tmp ? tmp : "";
  setenv("TMPDIR", (folder / "gone").c_str(), 1);
  const std::size_t before = openDescriptors();
  {
    SoundFileOnLine jack;
    EXPECT_EQ(jack.plug((folder / "stereo.wav").string()),
              "its first channel cannot be copied to the temporary folder");
  }
  EXPECT_EQ(openDescriptors(), before);
  if (tmp) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

}  // namespace
