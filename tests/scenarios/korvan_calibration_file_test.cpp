// KORVAN's calibration mode as the user runs it with option c: the FM
// tone cabled back from the card's line output into its inputs, the
// multimeter readings typed in, the calibration file it leaves behind and
// the volts KORVAN shows with it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/scenarios/dos_text_lines.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/calibration_file_text.h"
#include "tests/support/common/fifo_capture.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/screen_text.h"

namespace {

// The FM tone at the line output is 0.08 V peak at full level and 30 dB
// less for the microphone stage; the line input's full scale is 1 V peak,
// the microphone's 0.01 V. The readings are the tone's RMS volts.
constexpr double lineTone = 0.08;                    // of the line input's full scale
constexpr double micTone = 0.08 * 0.0316228 / 0.01;  // of the microphone's full scale
constexpr double lineVolts = 0.0566;
constexpr double micVolts = 0.0018;
constexpr const char* toneCard = "sb16 line=lineout mic=lineout";

struct Row {
  int setting = 0;
  double measured = 0.0;
  double volts = 0.0;
};

// A row as the calibration mode writes it: setting, two decimals, four
// decimals; or the row of a setting without the tone.
bool readRow(const std::string& line, Row& row) {
  if (std::sscanf(line.c_str(), "%d\t%lf\t%lf", &row.setting, &row.measured, &row.volts) != 3)
    return false;
  // Written back in the row's formats, the numbers give the line again.
  char measured[64], unusable[32];
  std::snprintf(measured, sizeof measured, "%d\t%.2f\t%.4f", row.setting, row.measured, row.volts);
  std::snprintf(unusable, sizeof unusable, "%d\t-99.99\t0.00", row.setting);
  return row.volts >= 0.0 && (line == measured || line == unusable);
}

// The gain in dB the mixer gives a level setting, against its 0 dB: the
// CT1745 follows the setting; the CT1345's 3-bit line field and 2-bit
// microphone field take every second 4 dB step.
int ct1745Gain(int setting) {
  return setting;
}
int ct1345LineGain(int setting) {
  return 8 * ((15 + setting / 4) >> 1) - 56;
}
int ct1345MicGain(int setting) {
  return 8 * (((7 + setting / 4) >> 1) & 3) - 24;
}

// The reading typed, a snapshot of the field as it shows it, RETURN.
std::string readingKeys(double volts, const char* snapshot) {
  char text[64];
  std::snprintf(text, sizeof text, "%g{SNAP:%s}{ENTER}", volts, snapshot);
  return text;
}

// Prompts 1 and 2, the line reading, prompt 4; prompts 5 and 6, the
// microphone reading, prompt 8; each snapshot shows the prompt answered
// next.
const std::string calibrationKeys = "{SNAP:p1.png}{ENTER}{SNAP:p2.png}{ENTER}{SNAP:p3.png}" +
                                    readingKeys(lineVolts, "typed3.png") + "{SNAP:p4.png}{ENTER}" +
                                    "{SNAP:p5.png}{ENTER}{SNAP:p6.png}{ENTER}{SNAP:p7.png}" +
                                    readingKeys(micVolts, "typed7.png") + "{SNAP:p8.png}{ENTER}";

class KorvanCalibration : public ::testing::Test {
 protected:
  void useCard(double dspVersion, int dma16) {
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, dspVersion, 1, dma16));
  }
  // Intro and info box, then what keys say, then the main menu's Exit
  // without saving.
  ProgramResult run(const std::string& card, const std::string& keys,
                    const std::vector<std::string>& args = {"-c"}) {
    return runProgramIn(folder, KORVAN_BIN, args,
                        {{"KOR_KEYS", "  " + keys + "{SNAP:after.png}en"}, {"KOR_CARD", card}});
  }
  PngImage snapshot(const std::string& name) const { return korvanSnapshot(folder, name); }
  // Rows from lines[first] on, one per setting from 0 down to lowest.
  // The rows are exact down to exactDownTo; below it the tone is only a few
  // steps of the converter.
  static void expectRows(const std::vector<std::string>& lines, std::size_t first, int step,
                         int lowest, int (*gain)(int), double tone, double reading,
                         int exactDownTo) {
    for (int s = 0, i = 0; s >= lowest; s -= step, ++i) {
      ASSERT_LT(first + i, lines.size());
      Row row;
      ASSERT_TRUE(readRow(lines[first + i], row)) << lines[first + i];
      EXPECT_EQ(row.setting, s);
      if (s < exactDownTo || row.volts == 0.0) continue;
      // The gain of the setting on top of the tone's level.
      const double power = std::pow(tone * std::pow(10.0, gain(s) / 20.0), 2);
      EXPECT_NEAR(row.measured, 10 * std::log10(power), 0.03) << lines[first + i];
      EXPECT_NEAR(row.volts / (reading / std::sqrt(power)), 1.0, 0.005) << lines[first + i];
    }
  }
  WorkFolder folder;
};

TEST_F(KorvanCalibration, Sb16FileHoldsThirtyTwoRowsPerInput) {
  useCard(4.05, 5);
  folder.write("KORVAN.DEF", "InputLevel=-20\r\nY-MinValue=-80\r\n");
  const ProgramResult result = run(toneCard, calibrationKeys);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(folder.exists("LEVTAB8.CAL"));
  const std::vector<std::string> lines = dosTextLines(folder.read("LEVTAB16.CAL"));
  ASSERT_EQ(lines.size(), 6u + 32 + 3 + 32) << folder.read("LEVTAB16.CAL");
  EXPECT_EQ(lines[0], "#This file contains the calibration values for");
  EXPECT_EQ(lines[1], "#all mixer settings in 16-bit sampling mode");
  EXPECT_EQ(lines[2], "Input=Line");
  EXPECT_EQ(lines[3], "1000 Hz reference signal level [V]=0.0566");
  // The FM tone, 0.57 % low at the chip's real clock (993.8 Hz), falls
  // between lines 369 and 370 of the long block, nearer to 369.
  EXPECT_EQ(lines[4], "Maximum Amplitude at frequency [Hz]=993.219");
  EXPECT_EQ(lines[5], "Setting [dB]\tMeasured [dB]\t0 dB equals [V]");
  expectRows(lines, 6, 2, -62, ct1745Gain, lineTone, lineVolts, -40);
  EXPECT_EQ(lines[38], "Input=Mic");
  EXPECT_EQ(lines[39], "1000 Hz reference signal level [V]=0.0018");
  EXPECT_EQ(lines[40], "Setting [dB]\tMeasured [dB]\t0 dB equals [V]");
  expectRows(lines, 41, 2, -62, ct1745Gain, micTone, micVolts, -40);

  // Afterwards the setup of before is back, with calibrated units.
  const PngImage after = snapshot("after.png");
  EXPECT_EQ(panelText(after, 45, 32, 5), "[dBV]");
  EXPECT_EQ(panelText(after, 80, 447, 9), "Line     ");
  EXPECT_EQ(panelText(after, 80, 463, 8), "-20 dB  ");
  EXPECT_EQ(panelText(after, 320, 463, 9), "-80/  0  ");
  EXPECT_EQ(panelText(after, 400, 447, 30), "Fsample=44100Hz (10.8Hz/ 93ms)");
  EXPECT_EQ(panelText(after, 400, 463, 30), "BlkSize= 4096   Hanning-Window");
  EXPECT_TRUE(
      commandLineShows(after, "Select topic by pressing underlined character (info with '?')"));
}

TEST_F(KorvanCalibration, EveryStepShowsItsPrompt) {
  useCard(4.05, 5);
  folder.write("KORVAN.DEF", "");
  ASSERT_EQ(run(toneCard, calibrationKeys).exitCode, 0);
  const std::pair<const char*, const char*> prompts[] = {
      {"p1.png", "1. Connect 1000 Hz sine signal to Line Input. Continue with <RETURN>"},
      {"p2.png", "2. Set level on amplifier to 95% full scale. Continue with <RETURN>"},
      {"p3.png", "3. Measure input voltage with multimeter. Reading [V] = "},
      {"p4.png", "4. Reconnect signal to Line Input. Start calibration with <RETURN>"},
      {"p5.png", "5. Connect 1000 Hz sine signal to Mic Input. Continue with <RETURN>"},
      {"p6.png", "6. Set level on amplifier to 95% full scale. Continue with <RETURN>"},
      {"p7.png", "7. Measure input voltage with multimeter. Reading [V] = "},
      {"p8.png", "8. Reconnect signal to Mic Input. Start calibration with <RETURN>"},
  };
  for (auto [name, prompt] : prompts) EXPECT_TRUE(commandLineShows(snapshot(name), prompt)) << name;
  // The readings are typed behind their prompts. At prompt 5 the line
  // sweep has ended with its last four blocks counted, and the microphone
  // is selected.
  EXPECT_TRUE(snapshotShowsField(snapshot("typed3.png"), 536, 479, 9, "0.0566", 2, 0));
  EXPECT_TRUE(snapshotShowsField(snapshot("typed7.png"), 536, 479, 9, "0.0018", 2, 0));
  EXPECT_TRUE(panelShows(snapshot("p5.png"), 240, 463, 9, " 4 of  4"));
  EXPECT_TRUE(panelShows(snapshot("p5.png"), 400, 463, 30, "BlkSize= 4096   Hanning-Window"));
  EXPECT_TRUE(panelShows(snapshot("p5.png"), 80, 447, 9, "Mic "));
}

// A tone found 3.2 % below 1000 Hz: the sweeps run at the rate that would
// put it on 1000 Hz, and the nominal rate comes back afterwards.
TEST_F(KorvanCalibration, ToneFarFrom1000HzChangesTheRateForTheSweeps) {
  useCard(4.05, 5);
  folder.write("KORVAN.DEF", "");
  const ProgramResult result = run("sb16 line=sine:968:0.1 mic=sine:968:0.001", calibrationKeys);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = dosTextLines(folder.read("LEVTAB16.CAL"));
  ASSERT_EQ(lines.size(), 73u);
  EXPECT_EQ(lines[4], "Maximum Amplitude at frequency [Hz]=968.994");
  EXPECT_TRUE(panelShows(snapshot("p5.png"), 400, 447, 30, "Fsample=45511Hz (11.1Hz/ 90ms)"));
  EXPECT_TRUE(panelShows(snapshot("after.png"), 400, 447, 30, "Fsample=44100Hz (10.8Hz/ 93ms)"));
}

// Nothing plugged in: no tone anywhere, so no rate correction, and no
// setting gives volts. Nothing is written, the command line says why, and
// KORVAN stays with relative units.
TEST_F(KorvanCalibration, WithoutSignalNoFileIsWritten) {
  useCard(4.05, 5);
  folder.write("KORVAN.DEF", "");
  const ProgramResult result = run("sb16", calibrationKeys + "{SNAP:message.png}{ENTER}");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(folder.exists("LEVTAB16.CAL"));
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
  EXPECT_TRUE(
      commandLineShows(snapshot("message.png"),
                       "1000 Hz tone not found at Line Input! Check cable and tone. <RETURN>"));
  EXPECT_TRUE(panelShows(snapshot("p5.png"), 400, 447, 30, "Fsample=44100Hz (10.8Hz/ 93ms)"));
  EXPECT_EQ(panelText(snapshot("after.png"), 45, 32, 5), "[dB] ");
}

// An input that never heard the tone in its band: a tone 4 % off 1000 Hz on
// a card whose clock is right (the corrected rate moves the band grid, not
// the tone), or a microphone stage with nothing at the microphone. The old
// file stays, and with it the volts.
TEST_F(KorvanCalibration, InputThatNeverHeardTheToneKeepsTheOldFile) {
  const struct {
    const char* card;
    const char* message;
  } cases[] = {
      {"sb16 line=sine:1040:0.05 mic=sine:1040:0.002",
       "1000 Hz tone not found at Line Input! Check cable and tone. <RETURN>"},
      {"sb16 line=lineout", "1000 Hz tone not found at Mic Input! Check cable and tone. <RETURN>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    useCard(4.05, 5);
    folder.write("KORVAN.DEF", "");
    const std::string old = calibrationFileText(2, -62, -62, {});
    folder.write("LEVTAB16.CAL", old);
    const ProgramResult result = run(c.card, "y" + calibrationKeys + "{SNAP:message.png}{ENTER}");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(folder.read("LEVTAB16.CAL"), old);
    EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
    EXPECT_TRUE(commandLineShows(snapshot("message.png"), c.message));
    EXPECT_EQ(panelText(snapshot("after.png"), 45, 32, 5), "[dBV]");
  }
}

// Calibrated with the tone's RMS volts, KORVAN reads a 0.5 V RMS sine at
// the line input as -6.02 dBV, at the level setting of the settings file.
TEST_F(KorvanCalibration, NextRunReadsVoltsAtTheInput) {
  useCard(4.05, 5);
  folder.write("KORVAN.DEF", "InputLevel=-20\r\nMaxAverages=1\r\n");
  ASSERT_EQ(run(toneCard, calibrationKeys).exitCode, 0);
  const ProgramResult measured =
      run("sb16 line=sine:1000:0.5", "s{WAIT:1000}{SNAP:measured.png}", {});
  ASSERT_EQ(measured.exitCode, 0) << measured.err;
  const std::string readout = panelText(snapshot("measured.png"), 93, 32, 26);
  double dbv = 0.0;
  ASSERT_EQ(std::sscanf(readout.c_str(), "Max: %lf dBV @  1000 Hz", &dbv), 1) << readout;
  EXPECT_NEAR(dbv, 20 * std::log10(0.5), 0.03) << readout;
}

// The CT1345 has 4 dB steps, 15 line and 7 microphone settings. Its 8-bit
// samples lose the tone at the lowest line settings: those rows are marked
// unusable. The file is the one the 8-bit readers look for, also when
// BLASTER.ENV names a 16-bit channel that an 8-bit card cannot use.
TEST_F(KorvanCalibration, SbProFileHoldsItsSettingsInEightBitMode) {
  for (int dma16 : {8, 5}) {
    useCard(3.02, dma16);
    folder.write("KORVAN.DEF", "");
    std::remove((folder.path() / "LEVTAB8.CAL").c_str());
    const ProgramResult result = run("sbpro line=lineout mic=lineout", calibrationKeys);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(folder.exists("LEVTAB16.CAL"));
    const std::vector<std::string> lines = dosTextLines(folder.read("LEVTAB8.CAL"));
    ASSERT_EQ(lines.size(), 6u + 15 + 3 + 7) << folder.read("LEVTAB8.CAL");
    EXPECT_EQ(lines[1], "#all mixer settings in 8-bit sampling mode");
    // Settings 0 and -4 dB share one gain of the 3-bit field.
    expectRows(lines, 6, 4, -56, ct1345LineGain, lineTone, lineVolts, -4);
    EXPECT_EQ(lines[20], "-56\t-99.99\t0.00");
    EXPECT_EQ(lines[21], "Input=Mic");
    expectRows(lines, 24, 4, -24, ct1345MicGain, micTone, micVolts, -16);
    EXPECT_EQ(panelText(snapshot("after.png"), 45, 32, 5), "[dBV]");
  }
}

// An existing file and the answer n: nothing is measured or written, and
// the units stay those the old file gave.
TEST_F(KorvanCalibration, DecliningTheOverwriteKeepsTheOldFile) {
  useCard(4.05, 5);
  folder.write("KORVAN.DEF", "");
  const std::string valid = "#This file contains the calibration values for\r\nold\r\n";
  for (auto [old, unit] : {std::pair{valid, "[dBV]"}, std::pair{"#" + valid, "[dB] "}}) {
    folder.write("LEVTAB16.CAL", old);
    const ProgramResult result = run(toneCard, "{SNAP:question.png}n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(folder.read("LEVTAB16.CAL"), old);
    EXPECT_TRUE(commandLineShows(snapshot("question.png"),
                                 "File LEVTAB16.CAL already exists! Overwrite [Y/N]?"));
    const PngImage after = snapshot("after.png");
    EXPECT_TRUE(
        commandLineShows(after, "Select topic by pressing underlined character (info with '?')"));
    EXPECT_EQ(panelText(after, 45, 32, 5), unit);
  }
}

// Readings typed with a decimal comma are the same readings: the file is
// the one the points give, and the field shows the point.
TEST_F(KorvanCalibration, DecimalCommaReadsAsThePoint) {
  useCard(4.05, 5);
  folder.write("KORVAN.DEF", "");
  ASSERT_EQ(run(toneCard, calibrationKeys).exitCode, 0);
  const std::string withPoints = folder.read("LEVTAB16.CAL");
  std::string commaKeys = calibrationKeys;
  for (const char* reading : {"0.0566", "0.0018"})
    commaKeys.replace(commaKeys.find(reading), 6, std::string(reading).replace(1, 1, ","));
  ASSERT_EQ(commaKeys.find("0.0"), std::string::npos);
  ASSERT_EQ(run(toneCard, "y" + commaKeys).exitCode, 0);
  EXPECT_EQ(folder.read("LEVTAB16.CAL"), withPoints);
  EXPECT_TRUE(snapshotShowsField(snapshot("typed7.png"), 536, 479, 9, "0.0018", 2, 0));
}

// y overwrites it.
TEST_F(KorvanCalibration, AgreeingToTheOverwriteReplacesTheOldFile) {
  useCard(4.05, 5);
  folder.write("KORVAN.DEF", "");
  folder.write("LEVTAB16.CAL", "#This file contains the calibration values for\r\nold\r\n");
  ASSERT_EQ(run(toneCard, "y" + calibrationKeys).exitCode, 0);
  EXPECT_EQ(dosTextLines(folder.read("LEVTAB16.CAL")).size(), 73u);
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
}

// A file that the file-size limit refuses is reported and the old one
// stays; the limit ends nothing (the snapshot of the message goes through
// a FIFO, which the limit does not count).
TEST_F(KorvanCalibration, UnwritableFileIsReported) {
  useCard(4.05, 5);
  folder.write("KORVAN.DEF", "");
  const std::string old = "#This file contains the calibration values for\r\nold\r\n";
  folder.write("LEVTAB16.CAL", old);
  FifoCapture message(folder.path() / "message.png");
  ASSERT_TRUE(message.ready());
  // ulimit -f counts blocks of 512 bytes; the new file is 73 lines.
  const ProgramResult result =
      runProgramIn(folder, "/bin/sh", {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", KORVAN_BIN, "-c"},
                   {{"KOR_KEYS", "  y" + calibrationKeys + "{SNAP:message.png}{ENTER}en"},
                    {"KOR_CARD", toneCard},
                    {"KOR_SCREEN", ""}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(folder.read("LEVTAB16.CAL"), old);
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
  folder.write("message-taken.png", message.take());
  EXPECT_TRUE(commandLineShows(snapshot("message-taken.png"),
                               "File LEVTAB16.CAL cannot be written! Continue with <RETURN>"));
}

}  // namespace
