// KORVAN's measurement loop as the user runs it: Start in single and in
// continuous averaging, read back from screen snapshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"

namespace {

constexpr const char* sineCard = "sb16 line=sine:1000:0.3";

class KorvanMeasurement : public ::testing::Test {
 protected:
  void SetUp() override { folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5)); }
  void settings(const std::string& averageType, int maxAverages) {
    char text[200];
    std::snprintf(text, sizeof text, "AverageType=%s\r\nMaxAverages=%d\r\n", averageType.c_str(),
                  maxAverages);
    folder.write("KORVAN.DEF", text);
  }
  ProgramResult run(const std::string& keys, std::vector<std::string> args = {}) {
    return runProgramIn(folder, KORVAN_BIN, args, {{"KOR_KEYS", keys}, {"KOR_CARD", sineCard}});
  }
  PngImage snapshot(const std::string& name) const { return korvanSnapshot(folder, name); }
  // The counter "k of total" shows some k from 1 to total - 1.
  static int counterShown(const PngImage& image, int total) {
    for (int k = 0; k <= total; ++k) {
      char text[16];
      std::snprintf(text, sizeof text, "%2d of %2d", k, total);
      if (panelShows(image, 240, 463, 9, text)) return k;
    }
    return -1;
  }
  WorkFolder folder;
};

TEST_F(KorvanMeasurement, SingleAveragingEndsByItselfAfterItsBlocks) {
  settings("Once", 8);
  // 8 blocks of 4096 samples take 743 ms of recording: at 300 ms the loop
  // runs, long after it has ended by itself.
  const ProgramResult result = run(" s{WAIT:300}{SNAP:during.png}{WAIT:3000}{SNAP:after.png}en");
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const PngImage during = snapshot("during.png");
  EXPECT_TRUE(panelShows(during, 0, 447, 8, "Stop"));
  EXPECT_TRUE(commandLineShows(during, "Measuring! Select <S>top to end measurement [S]"));
  const int done = counterShown(during, 8);
  EXPECT_GE(done, 1);
  EXPECT_LE(done, 7);

  const PngImage after = snapshot("after.png");
  EXPECT_TRUE(panelShows(after, 0, 447, 8, "Start"));
  EXPECT_TRUE(panelShows(after, 240, 447, 9, "Single"));
  EXPECT_EQ(counterShown(after, 8), 0);
  EXPECT_TRUE(
      commandLineShows(after, "Select topic by pressing underlined character (info with '?')"));
}

TEST_F(KorvanMeasurement, ContinuousAveragingRunsUntilTheStopKey) {
  settings("Continous", 2);
  // Long after two blocks the loop still runs; s stops it.
  const ProgramResult result =
      run(" s{WAIT:2000}{SNAP:running.png}s{WAIT:500}{SNAP:stopped.png}en");
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const PngImage running = snapshot("running.png");
  EXPECT_TRUE(panelShows(running, 0, 447, 8, "Stop"));
  EXPECT_TRUE(panelShows(running, 240, 447, 9, "Continous"));
  const int done = counterShown(running, 2);
  EXPECT_TRUE(done == 1 || done == 2) << done;

  const PngImage stopped = snapshot("stopped.png");
  EXPECT_TRUE(panelShows(stopped, 0, 447, 8, "Start"));
  EXPECT_EQ(counterShown(stopped, 2), 0);
}

TEST_F(KorvanMeasurement, ExtendedKeysDoNotStopTheMeasurement) {
  settings("Continous", 4);
  // DEL arrives as 0 and scan code 0x53, an 'S' if it were not read whole.
  const ProgramResult result =
      run(" s{WAIT:500}{DEL}{F1}{WAIT:500}{SNAP:running.png}s{WAIT:500}en");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(panelShows(snapshot("running.png"), 0, 447, 8, "Stop"));
}

// A card whose 16-bit channel is not the one BLASTER.ENV names never
// finishes a transfer: each lost block is reported and KORVAN goes on.
TEST(KorvanLostBlocks, MeasurementAndLevelMeterGoOnAfterTheMessage) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=4\r\n");
  const std::map<std::string, std::string> env = {{"KOR_CARD", "sb16 dma16=6"}};
  auto run = [&](const std::string& keys) {
    auto withKeys = env;
    withKeys["KOR_KEYS"] = keys;
    return runProgramIn(folder, KORVAN_BIN, {}, withKeys);
  };
  // Start: the first block is lost, the message takes its RETURNs (the
  // other keys are passed over), the measurement ends.
  ProgramResult result = run(" s{WAIT:100}x{ENTER}{ENTER}{ENTER}{SNAP:after.png}en");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  PngImage after;
  ASSERT_TRUE(readPngImage((folder.path() / "after.png").string(), after));
  EXPECT_TRUE(panelShows(after, 0, 447, 8, "Start"));
  EXPECT_TRUE(
      commandLineShows(after, "Select topic by pressing underlined character (info with '?')"));
  // Idle: the level meter's block is lost while the menu waits; after the
  // message the menu still takes its keys.
  result = run(" {WAIT:5000}{ENTER}{ENTER}{ENTER}en");
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

}  // namespace
