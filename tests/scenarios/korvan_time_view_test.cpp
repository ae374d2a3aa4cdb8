// KORVAN's triggered time view on a square wave: the rising edge stays in
// place over an average of 16 blocks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"

namespace {

constexpr int plotLeft = 45;
constexpr int plotTop = 34;
constexpr int traceColour = 14;

// Rows of the plot (relative to its top) where column c of the trace shows.
std::set<int> traceRows(const PngImage& image, int column) {
  std::set<int> rows;
  for (int y = 0; y <= 340; ++y)
    if (image.at(plotLeft + column, plotTop + y) == paletteColor(traceColour)) rows.insert(y);
  return rows;
}

// Plot column of trace point k.
int pointColumn(int k) {
  return static_cast<int>(502 * k / 512.0);
}

TEST(KorvanTimeView, RisingEdgeStaysBetweenPoints20And21) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=16\r\n");
  const ProgramResult result = runProgramIn(
      folder, KORVAN_BIN, {"-t+"},
      {{"KOR_KEYS", " s{WAIT:5000}{SNAP:trace.png}en"}, {"KOR_CARD", "sb16 line=square:1000:0.2"}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  PngImage image;
  ASSERT_TRUE(readPngImage((folder.path() / "trace.png").string(), image));
  ASSERT_EQ(image.width, 640);
  EXPECT_TRUE(panelShows(image, 240, 463, 9, " 0 of 16"));

  // Points 0..20 lie on the low level, 21 onwards (for half a period) on
  // the high one: each a single row, so no block was out of step.
  const std::set<int> low = traceRows(image, pointColumn(10));
  const std::set<int> high = traceRows(image, pointColumn(30));
  ASSERT_EQ(low.size(), 1u);
  ASSERT_EQ(high.size(), 1u);
  const int lowRow = *low.begin();
  const int highRow = *high.begin();
  EXPECT_LT(highRow, 170);
  EXPECT_GT(lowRow, 170);
  for (int k = 0; k < 19; ++k) EXPECT_EQ(traceRows(image, pointColumn(k)), low) << k;
  for (int k = 22; k < 40; ++k) EXPECT_EQ(traceRows(image, pointColumn(k)), high) << k;
  // The edge is the segment from point 20 to point 21.
  EXPECT_TRUE(traceRows(image, pointColumn(20)).count(lowRow));
  EXPECT_FALSE(traceRows(image, pointColumn(20)).count(highRow));
  EXPECT_TRUE(traceRows(image, pointColumn(21)).count(highRow));
  EXPECT_FALSE(traceRows(image, pointColumn(21)).count(lowRow));
}

}  // namespace
