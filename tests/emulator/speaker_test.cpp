#include "emulator/speaker.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "emulator/machine.h"
#include "platform/ports.h"
#include "tests/support/common/work_folder.h"

namespace {

void programBeep(std::uint16_t divisor) {
  outPort(0x43, 0xB6);
  outPort(0x42, divisor & 0xFF);
  outPort(0x42, divisor >> 8);
}

// The host's sound output through SDL's disk driver, which writes what is
// played to a file: the machine in the real clock, and afterwards what it
// played.
class DiskAudio {
 public:
  explicit DiskAudio(const char* name) : path_(folder_.path() / name) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
  }
  // Switches the machine off and back to the fast clock; the samples played.
  // Off, the machine holds nothing of the host's audio.
  std::vector<float> played() {
    machineSwitchOff();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the host's audio still held";
    setClockMode(ClockMode::fast);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(path_, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    return samples;
  }

 private:
  WorkFolder folder_;
  std::filesystem::path path_;
};

// A fresh machine in the real clock, its speaker sounding 440 Hz; false
// when the machine cannot be built.
bool beepInTheRealClock() {
  if (configureMachine("") != "") return false;
  setClockMode(ClockMode::real);
  programBeep(2712);
  outPort(0x61, inPort(0x61) | 3);
  return true;
}

// The loud samples of what was played: how many, the first and the last.
struct Loud {
  std::size_t count = 0, first = 0, last = 0;
};
Loud loudSamples(const std::vector<float>& played) {
  Loud loud{0, played.size(), 0};
  for (std::size_t k = 0; k < played.size(); ++k) {
    if (std::fabs(played[k]) < 0.1f) continue;
    loud.first = std::min(loud.first, k);
    loud.last = k;
    ++loud.count;
  }
  return loud;
}

TEST(Speaker, TimerChannelTwoAndPortBDecideTheTone) {
  Speaker speaker;
  speaker.out(0x43, 0xB6);
  speaker.out(0x42, 2712 & 0xFF);
  speaker.out(0x42, 2712 >> 8);
  EXPECT_EQ(speaker.toneHz(), 0) << "gate and data bits still clear";
  speaker.out(0x61, 0x01);
  EXPECT_EQ(speaker.toneHz(), 0);
  speaker.out(0x61, 0x03);
  EXPECT_NEAR(speaker.toneHz(), 440.0, 0.05);
  speaker.out(0x43, 0x76);  // channel 1: not the speaker
  speaker.out(0x42, 0x10);  // still the low byte of channel 2's divisor
  EXPECT_NEAR(speaker.toneHz(), 1193182.0 / ((2712 & 0xFF00) | 0x10), 0.01);
  speaker.out(0x61, 0x00);
  EXPECT_EQ(speaker.toneHz(), 0);
}

TEST(Speaker, FastClockOnlyCostsTime) {
  setClockMode(ClockMode::fast);
  ASSERT_EQ(configureMachine(""), "");
  programBeep(2712);
  outPort(0x61, inPort(0x61) | 3);
  auto wallStart = std::chrono::steady_clock::now();
  std::uint64_t start = emulatedMicroseconds();
  delayMs(100);
  EXPECT_EQ(emulatedMicroseconds() - start, 100000u);
  EXPECT_LT(std::chrono::steady_clock::now() - wallStart, std::chrono::milliseconds(50));
  EXPECT_FALSE(machineAudioOutputOpen());
  EXPECT_EQ(inPort(0x61) & 3, 3);
  outPort(0x61, inPort(0x61) & ~3);
}

// Through SDL's disk driver, which writes what is played to a file.
TEST(Speaker, RealClockPlaysTheSquareWaveUntilSwitchedOff) {
  DiskAudio audio("_out.raw");
  ASSERT_TRUE(beepInTheRealClock());
  EXPECT_TRUE(machineAudioOutputOpen());
  // Long enough that a device buffer of silence at the start or the end
  // stays a small part of what was played.
  delayMs(1000);
  const std::vector<float> played = audio.played();
  EXPECT_FALSE(machineAudioOutputOpen());
  ASSERT_GT(played.size(), 4410u) << "at least 0.1 s was played";
  int rises = 0, loud = 0;
  std::size_t firstRise = 0, lastRise = 0;
  for (std::size_t k = 1; k < played.size(); ++k) {
    if (played[k - 1] < 0 && played[k] > 0) {
      if (rises++ == 0) firstRise = k;
      lastRise = k;
    }
    loud += std::fabs(played[k]) > 0.1f;
  }
  // The pitch between the first and the last rise, whatever silence the
  // device wrote around the tone.
  ASSERT_GT(rises, 2);
  EXPECT_NEAR((rises - 1) / ((lastRise - firstRise) / 44100.0), 440.0, 15.0);
  EXPECT_GT(loud, static_cast<int>(played.size() * 9 / 10));
}

// A beep as KORSET sounds it: switched on, 100 ms, switched off. The host
// hears it for as long as it was on in emulated time (which in the real
// clock may run a little over the 100 ms when the host oversleeps), not
// for whole device buffers.
TEST(Speaker, RealClockToneLastsAsLongAsItWasOn) {
  DiskAudio audio("_beep.raw");
  ASSERT_TRUE(beepInTheRealClock());
  const std::uint64_t on = emulatedMicroseconds();
  delayMs(100);
  outPort(0x61, inPort(0x61) & ~3);
  // Both moments are read just after their port write, so that the write's
  // own cost stands on both sides alike.
  const std::uint64_t off = emulatedMicroseconds();
  delayMs(300);
  const std::vector<float> played = audio.played();
  // The square wave is never 0 while it sounds: one run of loud samples.
  const Loud loud = loudSamples(played);
  ASSERT_GT(loud.count, 0u) << played.size() << " samples played";
  EXPECT_EQ(loud.last - loud.first + 1, loud.count) << "no gap in the tone";
  ASSERT_GE(off - on, 100000u);
  // Within a few samples of the time it was on (the port accesses around
  // the two moments cost microseconds).
  EXPECT_NEAR(static_cast<double>(loud.count), (off - on) * 44100.0 / 1e6, 3.0);
}

// A tone that sounds while the program spends seconds in the fast clock
// (the output closed) is heard again when the real clock comes back, and
// a switch-off after that is heard when it happens, not as many seconds
// later as were spent in the fast clock.
TEST(Speaker, ToneBackFromTheFastClockStopsWhenSwitchedOff) {
  DiskAudio audio("_back.raw");
  ASSERT_TRUE(beepInTheRealClock());
  delayMs(50);
  setClockMode(ClockMode::fast);
  EXPECT_FALSE(machineAudioOutputOpen());
  delayMs(5000);
  // Reopened, the device writes its file afresh.
  setClockMode(ClockMode::real);
  EXPECT_TRUE(machineAudioOutputOpen());
  delayMs(100);
  outPort(0x61, inPort(0x61) & ~3);
  delayMs(300);
  const std::vector<float> played = audio.played();
  const Loud loud = loudSamples(played);
  ASSERT_GT(loud.count, 4410u) << played.size() << " samples played";
  EXPECT_LT(loud.last + 4410, played.size()) << "the tone still sounded 0.1 s before the end";
}

}  // namespace
