// KORVAN's peak hold over a tone that stops: a sound file whose first 1.5 s
// hold a 1000 Hz sine at half of full scale (-6.02 dB) and whose other 8.5 s
// are silent, measured block by block (one average, continuous).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/scenarios/dos_text_lines.h"
#include "tests/scenarios/korpick_fixture.h"
#include "tests/scenarios/korshow_fixture.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/wav_bytes.h"

namespace {

constexpr int plotLeft = 45, plotTop = 34, plotRight = 547, plotBottom = 374;
constexpr int liveColor = 14, holdColor = 12;

// The column of the 1000 Hz band and the row of -6.02 dB on the axis from 0
// to -100 dB.
constexpr int toneColumn = plotLeft + 302;
constexpr int toneRow = plotTop + 20;

std::string toneThenSilence() {
  constexpr int rate = 8000;
  std::vector<std::int16_t> samples(10 * rate, 0);
  for (int i = 0; i < 3 * rate / 2; ++i)
    samples[i] =
        static_cast<std::int16_t>(std::lround(16384.0 * std::sin(2.0 * M_PI * 1000.0 * i / rate)));
  return wavBytes(rate, 1, samples);
}

class KorvanPeakHold : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=1\r\n");
    folder.write("TONE.WAV", toneThenSilence());
  }
  void run(const std::string& keys) {
    const ProgramResult result = runProgramIn(
        folder, KORVAN_BIN, {}, {{"KOR_KEYS", keys}, {"KOR_CARD", "sb16 line=file:TONE.WAV"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }
  PngImage snapshot(const std::string& name) const { return korvanSnapshot(folder, name); }
  // The highest row in the plot around the tone's column that has colour.
  static int topRowOf(const PngImage& image, int color) {
    for (int y = plotTop; y <= plotBottom; ++y)
      for (int x = toneColumn - 8; x <= toneColumn + 8; ++x)
        if (image.at(x, y) == paletteColor(color)) return y;
    return -1;
  }
  WorkFolder folder;
};

// Measured while the tone plays, then 2 s after it stopped: the live curve
// has fallen to the floor, the hold keeps the tone's level. Switched off, it
// leaves the screen exactly as a run without it.
TEST_F(KorvanPeakHold, HoldKeepsTheLevelOfAToneThatStopped) {
  const std::string measuring = "s{WAIT:500}{SNAP:during.png}{WAIT:3000}s{WAIT:500}";
  run(" h" + measuring + "{SNAP:held.png}h{SNAP:off.png}en");
  run(" " + measuring + "{SNAP:plain.png}fsLIVE{ENTER}{ENTER}en");
  run(" " + std::string("s{WAIT:500}{SNAP:plainduring.png}{WAIT:3000}s{WAIT:500}") + "en");
  run(" hh" + measuring + "{SNAP:twice.png}en");

  const PngImage held = snapshot("held.png"), plain = snapshot("plain.png");
  // The hold's top at the tone's row; the live curve has no pixel above
  // -60 dB any more (the file holds the floor at 1 kHz).
  EXPECT_NEAR(topRowOf(held, holdColor), toneRow, 1);
  EXPECT_EQ(topRowOf(plain, liveColor), -1);
  const std::vector<std::string> live = dosTextLines(folder.read("LIVE.OCT"));
  ASSERT_GT(live.size(), 11u);
  for (std::size_t n = 11; n < live.size(); ++n)
    EXPECT_LT(std::strtod(live[n].c_str() + live[n].find('\t') + 1, nullptr), -200.0) << live[n];
  // The hold adds nothing but its curve in the plot.
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (held.at(x, y) == plain.at(x, y)) continue;
      ++differing;
      EXPECT_TRUE(x >= plotLeft && x <= plotRight && y >= plotTop && y <= plotBottom)
          << x << "," << y;
    }
  }
  EXPECT_GT(differing, 100);
  // Off again, and never on, it leaves the screen as without it.
  EXPECT_EQ(snapshot("off.png").pixels, plain.pixels);
  EXPECT_EQ(snapshot("twice.png").pixels, plain.pixels);
  // While the tone plays the live curve is whole where the hold lies on it.
  const PngImage during = snapshot("during.png"), plainDuring = snapshot("plainduring.png");
  EXPECT_NEAR(topRowOf(plainDuring, liveColor), toneRow, 1);
  EXPECT_EQ(topRowOf(during, liveColor), topRowOf(plainDuring, liveColor));
}

// A compare curve that the hold crosses is whole again when the hold goes:
// the screen is as without the hold.
TEST_F(KorvanPeakHold, CompareCurveStaysWholeWhenTheHoldGoes) {
  const std::string flat = korshow::autopowerFile(
      "Flat", "1/6", {"100.0\t-30.00\t0.00", "1000\t-30.00\t0.00", "10000\t-30.00\t0.00"});
  folder.write("FLAT.OCT", flat);
  folder.write(
      "KORVAN.DEF",
      "AverageType=Continous\r\nMaxAverages=1\r\nFileType=Compare\r\nCompFileName=FLAT\r\n");
  run(" hs{WAIT:3500}s{WAIT:500}{SNAP:held.png}h{SNAP:off.png}en");
  run(" s{WAIT:3500}s{WAIT:500}{SNAP:plain.png}en");
  const PngImage held = snapshot("held.png"), plain = snapshot("plain.png");
  EXPECT_NEAR(topRowOf(held, holdColor), toneRow, 1);
  EXPECT_NE(held.pixels, plain.pixels);
  EXPECT_EQ(snapshot("off.png").pixels, plain.pixels);
}

// A new Start begins the hold again: measured in the silence, it holds no
// tone.
TEST_F(KorvanPeakHold, StartBeginsTheHoldAgain) {
  run(" hs{WAIT:3500}s{WAIT:500}{SNAP:first.png}s{WAIT:1000}s{WAIT:500}{SNAP:again.png}en");
  EXPECT_NEAR(topRowOf(snapshot("first.png"), holdColor), toneRow, 1);
  const PngImage again = snapshot("again.png");
  for (int y = plotTop; y <= plotBottom; ++y)
    for (int x = plotLeft; x <= plotRight; ++x)
      EXPECT_NE(again.at(x, y), paletteColor(holdColor)) << x << "," << y;
}

}  // namespace
