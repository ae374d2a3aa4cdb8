// KORVAN's start: the option help, and the failures that end it before
// graphics with their messages on the text console.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/screen_text.h"

namespace {

// Row n of the text console, counted from 1, so n must be at least 1. Trailing blanks are cut,
// which makes an empty row compare equal to "".
std::string row(const ProgramResult& result, int n) {
  return withoutTrailingBlanks(result.screenRows()[n - 1]);
}

TEST(KorvanStartUp, OptionHelpAfterOneKeyEndsWithExitCode1) {
  for (const char* option : {"?", "/H", "-h"}) {
    WorkFolder folder;  // no BLASTER.ENV: the help comes before it is read
    // The valid option in front must not keep the help from being shown.
    const ProgramResult result =
        runProgramIn(folder, KORVAN_BIN, {"-b8", option}, {{"KOR_KEYS", "a"}});
    EXPECT_EQ(result.exitCode, 1) << option << result.err;
    EXPECT_EQ(row(result, 1), "Parameters may be passed over to the program in the form:");
    EXPECT_EQ(row(result, 2), "      KORVAN -par1 -par2 -par3 -par4 -par5 . . .");
    EXPECT_EQ(row(result, 4), "");
    EXPECT_EQ(row(result, 16),
              "x  - exchange channels Left<->Right for Line Input (CT1745-mixer/SB16-card only)");
    EXPECT_EQ(row(result, 18),
              "In the main menu <H> switches the peak hold on and off (light red curve).");
    EXPECT_EQ(row(result, 19),
              "In the main menu <L> switches the sound level meter and its readout on and off.");
    EXPECT_EQ(row(result, 20), "Press any key to continue!");
  }
}

TEST(KorvanStartUp, HelpWithoutAKeyStillEnds) {
  WorkFolder folder;
  const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {"?"}, {{"KOR_KEYS", ""}});
  EXPECT_NE(result.exitCode, 0);
  // A hanging run is reported as -2, which the check against 0 alone would let pass.
  EXPECT_NE(result.exitCode, -2) << "must not hang";
}

TEST(KorvanStartUp, MissingBlasterEnv) {
  WorkFolder folder;
  const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {}, {{"KOR_KEYS", "a"}});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(row(result, 1), "File BLASTER.ENV not found! Please run program KORSET first!");
  // Unlike the two failures below, a missing file gives one line and no further advice.
  EXPECT_EQ(row(result, 2), "");
}

TEST(KorvanStartUp, BadLineInBlasterEnv) {
  WorkFolder folder;
  std::string text = blasterEnvText(0x220, 0x220, 4.05, 1, 5);
  // Both texts are seven characters long, so nothing else in the file moves. If blasterEnvText
  // stopped writing Low-DMA, find would return npos and replace would throw instead of leaving the
  // file intact unnoticed.
  text.replace(text.find("Low-DMA"), 7, "Low DMA");  // line 36 no longer matches
  folder.write("BLASTER.ENV", text);
  const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {}, {{"KOR_KEYS", "a"}});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(row(result, 1), "Error reading soundcard settings from file BLASTER.ENV in line 36!");
  EXPECT_EQ(row(result, 2), "Please check content of BLASTER.ENV and/or run program KORSET again!");
  // D shows 0 although the file holds 1, because its line did not match; the one bad line does not
  // cost the other values, and H is still 5.
  EXPECT_EQ(row(result, 3), "A=220 M=220 DSP=4.05 D=0 H=5");
}

TEST(KorvanStartUp, CardAtAnotherBasePortDoesNotReset) {
  WorkFolder folder;
  // The file itself is well formed and names port 220, while the card sits at 240, so the run gets
  // past reading the settings and fails only at the card.
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  const ProgramResult result =
      runProgramIn(folder, KORVAN_BIN, {}, {{"KOR_KEYS", "a"}, {"KOR_CARD", "sb16 base=240"}});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(row(result, 1), "Error during initialisation of soundcard!");
  EXPECT_EQ(row(result, 2), "Please check file BLASTER.ENV and/or run programm KORSET again!");
}

TEST(KorvanStartUp, IntroductionsComeBeforeTheSoundCardFile) {
  WorkFolder folder;
  const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {"-c", "-i"}, {{"KOR_KEYS", "ab"}});
  // Both introductions took their key; then the missing file ends the run,
  // its message on a line of its own below the impedance introduction.
  EXPECT_EQ(result.exitCode, 1) << result.err;
  // The introduction is still on the screen when the run ends: the message follows in row 24 and
  // does not start at row 1 as in MissingBlasterEnv.
  EXPECT_EQ(row(result, 21),
            "You will be guided step by step through the measurement by the program.");
  EXPECT_EQ(row(result, 23), "Press any key to continue!");
  EXPECT_EQ(row(result, 24), "File BLASTER.ENV not found! Please run program KORSET first!");
}

TEST(KorvanStartUp, ExitCommandEndsWithExitCode0) {
  const struct {
    const char* keys;
    bool saved;
  } cases[] = {{"n", false}, {"N", false}, {"y", true}};
  for (const auto& c : cases) {
    // A new folder for each case, so that KORVAN.DEF is missing at the start and the two messages
    // come every time.
    WorkFolder folder;
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    // Without KORVAN.DEF two messages take a RETURN each; the next key
    // closes the info box of the first screen; then Exit and the answer.
    const ProgramResult result = runProgramIn(
        folder, KORVAN_BIN, {}, {{"KOR_KEYS", std::string("{ENTER}{ENTER} e") + c.keys}});
    EXPECT_EQ(result.exitCode, 0) << c.keys << result.err;
    // The file was not there before the run, so its existence alone tells whether the answer saved
    // the settings.
    EXPECT_EQ(folder.exists("KORVAN.DEF"), c.saved) << c.keys;
  }
}

// The first screen after start-up, read back from a snapshot.
class KorvanFirstScreen : public ::testing::Test {
 protected:
  // The blank closes the info box, then the snapshot is taken and Exit is answered with n, so
  // KORVAN.DEF stays as the test wrote it. The test must write that file first: without it two
  // messages would come before the info box and wait for RETURN.
  PngImage firstScreen(const std::vector<std::string>& args, const std::string& card) {
    std::filesystem::remove(folder.path() / "first.png");  // no stale one from an earlier run
    const ProgramResult result = runProgramIn(
        folder, KORVAN_BIN, args, {{"KOR_KEYS", " {SNAP:first.png}en"}, {"KOR_CARD", card}});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return korvanSnapshot(folder, "first.png");
  }
  WorkFolder folder;
};

TEST_F(KorvanFirstScreen, DspBelow3RecordsAt11025HzWhateverOptionFSays) {
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 2.01, 1, 8));
  folder.write("KORVAN.DEF", "MaxAverages=8\r\n");
  const PngImage image = firstScreen({"-f44"}, "sb20");
  // The rate is 11025 in spite of -f44, and the other figures follow from it: 11025 / 4096 = 2.69
  // Hz and 4096 / 11025 = 372 ms.
  EXPECT_TRUE(panelShows(image, 400, 447, 30, "Fsample=11025Hz (2.69Hz/372ms)"));
  EXPECT_TRUE(panelShows(image, 400, 463, 30, "BlkSize= 4096   Hanning-Window"));
}

TEST_F(KorvanFirstScreen, OptionsReachTheAcquisitionColumn) {
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "MaxAverages=8\r\n");
  // The three options are written in three ways on purpose: with a slash and a capital letter,
  // with a dash, and with no sign in front.
  const PngImage image = firstScreen({"/F22", "-b16", "w3"}, "sb16");
  // -b16 means 16 * 1024 = 16384 samples, so 22050 / 16384 = 1.35 Hz and 16384 / 22050 = 743 ms.
  // The y given to panelShows is 8 more than the one textAt takes in korvan_screen_test.cpp: 447
  // here is the row read at 439 there.
  EXPECT_TRUE(panelShows(image, 400, 447, 30, "Fsample=22050Hz (1.35Hz/743ms)"));
  EXPECT_TRUE(panelShows(image, 400, 463, 30, "BlkSize=16384   Blackman-Window"));
}

// The time view starts linear from a logarithmic setting but keeps the
// limits of a linear one; the spectrum view keeps a logarithmic setting.
TEST_F(KorvanFirstScreen, YScaleByViewAndSetting) {
  struct Case {
    std::vector<std::string> args;
    const char* settings;
    const char* type;
    const char* limits;
  };
  // Used by the first and the last case, so that only the view differs between them: the time view
  // replaces 0 and -60 by 100 and -100, the spectrum view shows them as they are.
  const char* const logarithmic = "Y-AxisType=Logarithmic\r\nY-MaxValue=0\r\nY-MinValue=-60\r\n";
  const Case cases[] = {
      {{"-t+"}, logarithmic, "linear", "-100/100"},
      {{"-t"}, "Y-AxisType=Linear\r\nY-MaxValue=50\r\nY-MinValue=-50\r\n", "linear", "-50/ 50"},
      {{}, logarithmic, "log.[dB]", "-60/  0"},
  };
  // The cases share one folder. Both files are written anew each round and firstScreen removes the
  // old snapshot, so no case sees what the one before it left.
  for (const Case& c : cases) {
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    folder.write("KORVAN.DEF", c.settings);
    const PngImage image = firstScreen(c.args, "sb16");
    EXPECT_TRUE(panelShows(image, 320, 447, 9, c.type)) << c.settings;
    // The lower limit stands before the upper one, the reverse of the order in the settings text:
    // Y-MaxValue=50 and Y-MinValue=-50 read as -50/ 50.
    EXPECT_TRUE(panelShows(image, 320, 463, 9, c.limits)) << c.settings;
  }
}

}  // namespace
