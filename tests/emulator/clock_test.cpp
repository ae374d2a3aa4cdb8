#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "emulator/machine.h"
#include "platform/ports.h"
#include "tests/emulator/card_driver.h"

namespace {

// Kept outside the test because countIdle takes no arguments and has nowhere else to count.
int idleCalls = 0;
void countIdle() {
  ++idleCalls;
}

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override {
    setMachineIdleHook(nullptr);
    setClockMode(ClockMode::fast);
  }
};

TEST_F(ClockTest, FastClockMovesOnlyByWhatThingsCost) {
  setClockMode(ClockMode::fast);
  ASSERT_EQ(configureMachine(""), "");
  EXPECT_EQ(emulatedMicroseconds(), 0u);
  // A port access costs 1 µs, so 1000 reads and one write make 1001, and the 25 ms delay then
  // brings 26001.
  for (int i = 0; i < 1000; ++i) inPort(0x300);
  outPort(0x300, 1);
  EXPECT_EQ(emulatedMicroseconds(), 1001u);
  delayMs(25);
  EXPECT_EQ(emulatedMicroseconds(), 26001u);
  auto wall = std::chrono::steady_clock::now();
  advanceEmulatedTime(10'000'000);
  EXPECT_EQ(emulatedMicroseconds(), 10'026'001u);
  // Ten emulated seconds may hardly take any real time.
  EXPECT_LT(std::chrono::steady_clock::now() - wall, std::chrono::milliseconds(100));
  ASSERT_EQ(configureMachine(""), "");
  EXPECT_EQ(emulatedMicroseconds(), 0u) << "a new machine starts at 0";
}

TEST_F(ClockTest, RealClockFollowsTheWallClock) {
  ASSERT_EQ(configureMachine(""), "");
  setClockMode(ClockMode::real);
  std::uint64_t start = emulatedMicroseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_GE(emulatedMicroseconds() - start, 30000u);
  auto wall = std::chrono::steady_clock::now();
  delayMs(40);
  EXPECT_GE(std::chrono::steady_clock::now() - wall, std::chrono::milliseconds(38))
      << "a delay sleeps (up to the 2 ms the clock may run ahead)";
}

// A block of 4096 samples at 44100 Hz takes 92.9 ms: the program's count
// poll sleeps through it, and the idle hook keeps being called.
TEST_F(ClockTest, RealClockBlockTakesItsTimeAndCallsTheIdleHook) {
  ASSERT_EQ(configureMachine("sb16 line=sine:1000:0.5"), "");
  setClockMode(ClockMode::real);
  ASSERT_TRUE(driverResetDsp(0x220));
  driverSelectCt1745Input(0x220, false);
  idleCalls = 0;
  setMachineIdleHook(&countIdle);
  auto wall = std::chrono::steady_clock::now();
  driverProgramDma(5, 2, 0, 4096);
  driverStartInput16(0x220, 44100, 4096);
  std::uint64_t start = emulatedMicroseconds();
  long polls = 0;
  while (driverReadCount(5) != 0xFFFF) ++polls;
  auto elapsed = std::chrono::steady_clock::now() - wall;
  // 4096 / 44100 s is 92.88 ms; the upper limit is loose because a loaded system may wake the poll
  // late.
  EXPECT_GE(elapsed, std::chrono::microseconds(92880));
  EXPECT_LT(elapsed, std::chrono::seconds(2));
  EXPECT_GE(emulatedMicroseconds() - start, 92880u);
  EXPECT_LT(polls, 10) << "the poll waits instead of spinning";
  EXPECT_GE(idleCalls, 5) << "slices of at most 10 ms, even if the system oversleeps a little";
  // 0.5 V RMS at the line input must arrive as an RMS of 16384 counts.
  EXPECT_NEAR(rmsOf(samples16(0x20000, 4096)), 0.5 * 32768, 50);
}

// In the fast clock a program that spins on the count register of a block
// gets there in two polls, at the moment and with the samples that polls
// with a port read between them (which the clock does not skip) get: the
// skipped polls cost no time line, no sample and no change of the card.
TEST_F(ClockTest, FastClockSkipsTheSpinningPollsAndNothingElse) {
  struct Run {
    long polls;
    std::uint64_t ends;  // µs after the input command
    std::vector<std::int16_t> samples;
  };
  auto record = [](const char* line, bool spacer) {
    EXPECT_EQ(configureMachine(std::string("sb16 line=") + line), "");
    EXPECT_TRUE(driverResetDsp(0x220));
    driverSelectCt1745Input(0x220, false);
    driverProgramDma(5, 2, 0, 4096);
    driverStartInput16(0x220, 44100, 4096);
    const std::uint64_t start = emulatedMicroseconds();
    long polls = 1;
    for (; driverReadCount(5) != 0xFFFF; ++polls)
      if (spacer) inPort(0x300);
    return Run{polls, emulatedMicroseconds() - start, samples16(0x20000, 4096)};
  };
  for (const char* line : {"noise:pink:0.3", "sine:997:0.4"}) {
    SCOPED_TRACE(line);
    const Run spinning = record(line, false), spaced = record(line, true);
    EXPECT_EQ(spinning.polls, 2);
    EXPECT_GE(spaced.polls, 256);
    EXPECT_GE(spinning.ends, 92880u);
    EXPECT_EQ(spinning.ends, spaced.ends);
    EXPECT_EQ(spinning.samples, spaced.samples);
  }
}

}  // namespace
