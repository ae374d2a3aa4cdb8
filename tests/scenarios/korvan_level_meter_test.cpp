// KORVAN's sound level meter live: 'l' in the main menu, a measurement of a
// sound file on the line input whose KORVAN.LEV holds what korvan --analyse
// writes for the same file, and the readout beside the plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/scenarios/dos_text_lines.h"
#include "tests/scenarios/korshow_fixture.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/wav_bytes.h"

namespace {

using korshow::tabFields;

constexpr int rate = 44100, blockSize = 4096, blocks = 64;
// The readout's strip between the plot and the level meter.
constexpr int stripLeft = 550, stripRight = 610, stripTop = 44, stripBottom = 196;
constexpr int panelColor = 7;

// 64 blocks of a sine with a whole number of periods in them, so that the
// looped file is one seamless tone wherever a measurement begins in it.
std::string seamlessTone() {
  const double hz = 6000.0 * rate / (blockSize * blocks);
  std::vector<float> samples(blockSize * blocks);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * i / rate));
  return floatWavBytes(rate, 1, samples);
}

int readoutPixels(const PngImage& image) {
  int n = 0;
  for (int y = stripTop; y <= stripBottom; ++y)
    for (int x = stripLeft; x <= stripRight; ++x)
      if (image.at(x, y) != paletteColor(panelColor)) ++n;
  return n;
}

class KorvanLevelMeter : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    // One measurement of exactly the file's 64 blocks.
    folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=64\r\n");
    folder.write("TONE.WAV", seamlessTone());
  }
  ProgramResult run(const std::string& keys) {
    return runProgramIn(folder, KORVAN_BIN, {},
                        {{"KOR_KEYS", keys}, {"KOR_CARD", "sb16 line=file:TONE.WAV"}});
  }
  WorkFolder folder;
};

// Measured live with the meter on, the file's 64 blocks give the rows that
// --analyse gives for the file from its first sample: the tone is the same
// wherever the measurement began in the loop. The meter's columns are the
// same to the last digit, but for the C peak of the first second, which
// holds the onset of the recording on another phase of the tone; of the
// bands, those of the tone agree within 0.05 dB, while the window's leakage
// away from it (40 dB down and more) depends on the phase at which each
// block begins, which differs between the two.
TEST_F(KorvanLevelMeter, LiveLogMatchesTheWholeFileAnalysis) {
  const ProgramResult live = run(" ls{WAIT:8000}{SNAP:on.png}en");
  ASSERT_EQ(live.exitCode, 0) << live.err;
  const ProgramResult whole = runProgramIn(folder, KORVAN_BIN, {"--analyse", "TONE.WAV"}, {});
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  const std::vector<std::string> a = dosTextLines(folder.read("KORVAN.LEV"));
  const std::vector<std::string> b = dosTextLines(folder.read("TONE.LEV"));
  ASSERT_EQ(a.size(), 2u + 6u);  // 5.94 s: five whole seconds and the rest
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(a[1], b[1]);
  for (std::size_t i = 2; i < a.size(); ++i) {
    std::vector<std::string> x = tabFields(a[i]), y = tabFields(b[i]);
    ASSERT_EQ(x.size(), y.size());
    if (i == 2) {
      EXPECT_NEAR(std::strtod(x[7].c_str(), nullptr), std::strtod(y[7].c_str(), nullptr), 0.1);
      x[7] = y[7];
    }
    EXPECT_EQ(std::vector<std::string>(x.begin(), x.begin() + 8),
              std::vector<std::string>(y.begin(), y.begin() + 8))
        << "row " << i - 1;
    for (std::size_t c = 8; c < x.size(); ++c) {
      const double u = std::strtod(x[c].c_str(), nullptr), v = std::strtod(y[c].c_str(), nullptr);
      if (u > -50 || v > -50) {
        EXPECT_NEAR(u, v, 0.05) << "row " << i - 1 << " column " << c;
      }
    }
  }
  EXPECT_EQ(tabFields(a.back())[0], "5.94");
  // The readout beside the plot: the unit, then each label over its value.
  const PngImage on = korvanSnapshot(folder, "on.png");
  auto field = [](const std::string& text) { return text + std::string(7 - text.size(), ' '); };
  EXPECT_EQ(panelText(on, 552, 56, 7), field("[dB]"));
  const char* const labels[] = {"LAF", "LAeq", "LAFmax", "LAFmin", "LCpeak"};
  const char* const values[] = {"  -6.0", "  -6.0", "  -6.0", "  -6.0", "  -2.7"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(panelText(on, 552, 76 + 26 * i, 7), field(labels[i]));
    EXPECT_EQ(panelText(on, 552, 86 + 26 * i, 7), field(values[i])) << labels[i];
  }
}

// Silence has no level: every value of the readout shows as unknown.
TEST_F(KorvanLevelMeter, SilenceShowsNoLevels) {
  folder.write("TONE.WAV", floatWavBytes(rate, 1, std::vector<float>(blockSize * blocks, 0.0f)));
  const ProgramResult live = run(" ls{WAIT:8000}{SNAP:on.png}en");
  ASSERT_EQ(live.exitCode, 0) << live.err;
  const PngImage on = korvanSnapshot(folder, "on.png");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(panelText(on, 552, 86 + 26 * i, 7), "  --   ") << i;
}

// A log that cannot be written is said when the measurement ends; the
// measurement itself goes on as without the meter's log.
TEST_F(KorvanLevelMeter, ALogThatCannotBeWrittenIsReported) {
  std::filesystem::create_directory(folder.path() / "KORVAN.LEV");
  const ProgramResult r = run(" ls{WAIT:8000}{SNAP:message.png}{ENTER}en");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(commandLineShows(korvanSnapshot(folder, "message.png"),
                               "File KORVAN.LEV cannot be written! Continue with <RETURN>"));
}

// A second measurement appends its own naming and header lines and rows.
TEST_F(KorvanLevelMeter, EachMeasurementAppendsItsHistory) {
  ASSERT_EQ(run(" ls{WAIT:8000}s{WAIT:8000}en").exitCode, 0);
  const std::vector<std::string> lines = dosTextLines(folder.read("KORVAN.LEV"));
  ASSERT_EQ(lines.size(), 2u * 8u);
  EXPECT_EQ(lines[8].find("KORVAN level log\t"), 0u);
  EXPECT_EQ(lines[9], lines[1]);
}

// Switched on and off again, or never: no log, no readout, the same screen.
TEST_F(KorvanLevelMeter, OffIsAsBefore) {
  ASSERT_EQ(run(" lls{WAIT:8000}{SNAP:off.png}en").exitCode, 0);
  EXPECT_FALSE(folder.exists("KORVAN.LEV"));
  ASSERT_EQ(run(" s{WAIT:8000}{SNAP:never.png}en").exitCode, 0);
  const PngImage off = korvanSnapshot(folder, "off.png"),
                 never = korvanSnapshot(folder, "never.png");
  EXPECT_EQ(readoutPixels(off), 0);
  EXPECT_TRUE(off.pixels == never.pixels);
}

}  // namespace
