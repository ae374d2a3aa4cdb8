// KORVAN's settings survive from one run to the next: changed in the menus,
// saved at exit, shown again at the next start.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/calibration_file_text.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/screen_text.h"

namespace {

class KorvanSettings : public ::testing::Test {
 protected:
  void SetUp() override { folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5)); }
  ProgramResult run(const std::string& keys, const std::vector<std::string>& args = {}) {
    return runProgramIn(folder, KORVAN_BIN, args, {{"KOR_KEYS", keys}, {"KOR_CARD", "sb16"}});
  }
  PngImage snapshot(const std::string& name) const { return korvanSnapshot(folder, name); }
  // The Input, Meas/Avg and Y-scale columns, both rows each.
  static std::string statusColumns(const PngImage& image) {
    std::string text;
    for (int x : {80, 240, 320}) {
      for (int y : {447, 463}) text += panelText(image, x, y, 9) + "|";
    }
    return text;
  }
  WorkFolder folder;
};

TEST_F(KorvanSettings, MenuChangesSavedAtExitAreThereAtTheNextStart) {
  // No KORVAN.DEF yet: two messages, then the info box; then the Input,
  // Meas/Avg and Y-scale menus; Exit, and save.
  const ProgramResult first =
      run("{ENTER}{ENTER} "
          "il--{ENTER}"
          "mc+{ENTER}"
          "yo-{ENTER}-{ENTER}"
          "{SNAP:changed.png}ey");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const std::string saved = folder.read("KORVAN.DEF");
  for (const char* line :
       {"\r\nInputType=Line\r\n", "\r\nInputLevel=-4\r\n", "\r\nAverageType=Continous\r\n",
        "\r\nMaxAverages=16\r\n", "\r\nY-AxisType=Logarithmic\r\n", "\r\nY-MaxValue=-20\r\n",
        "\r\nY-MinValue=-120\r\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
  }
  const std::string changed = statusColumns(snapshot("changed.png"));
  EXPECT_EQ(changed, "Line     | -4 dB   |Continous| 0 of 16 |log.[dB] |-120/-20 |");

  // The second start finds the file: only the info box, then Exit without saving.
  const ProgramResult second = run(" {SNAP:restarted.png}en");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(statusColumns(snapshot("restarted.png")), changed);
  EXPECT_EQ(folder.read("KORVAN.DEF"), saved);
}

TEST_F(KorvanSettings, TimeViewSavesItsLinearAxisForTheNextStart) {
  folder.write("KORVAN.DEF", "Y-AxisType=Logarithmic\r\n");
  const ProgramResult timeView = run(" ey", {"-t+"});
  ASSERT_EQ(timeView.exitCode, 0) << timeView.err;
  const std::string saved = folder.read("KORVAN.DEF");
  EXPECT_NE(saved.find("\r\nY-AxisType=Linear\r\nY-MaxValue=100\r\nY-MinValue=-100\r\n"),
            std::string::npos)
      << saved;
  const ProgramResult spectrumView = run(" {SNAP:spectrum.png}en");
  ASSERT_EQ(spectrumView.exitCode, 0) << spectrumView.err;
  const PngImage image = snapshot("spectrum.png");
  EXPECT_EQ(panelText(image, 320, 447, 9), "linear   ");
  EXPECT_EQ(panelText(image, 320, 463, 9), "-100/100 ");
  EXPECT_EQ(panelText(image, 45, 32, 3), "[%]");
}

// The unit label says whether the calibration file of the card was taken.
TEST_F(KorvanSettings, CalibrationFileTitleDecidesTheUnits) {
  folder.write("KORVAN.DEF", "InputLevel=-20\r\n");
  const std::string file = calibrationFileText(2, -62, -62, {});
  for (auto [text, unit] : {std::pair{file, "[dBV]"}, std::pair{"#" + file, "[dB] "}}) {
    folder.write("LEVTAB16.CAL", text);
    const ProgramResult result = run(" {SNAP:units.png}en");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const PngImage image = snapshot("units.png");
    EXPECT_EQ(panelText(image, 45, 32, 5), unit);
    EXPECT_EQ(panelText(image, 80, 463, 8), "-20 dB  ");
  }
}

}  // namespace
