// The File menu as the user runs it: measure, save the spectrum as an .OCT
// file, load it back as compare curve and as reference, find the files again
// at the next start and in KORPICK's list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/scenarios/dos_text_lines.h"
#include "tests/scenarios/korpick_fixture.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"

namespace {

class KorvanFileSaveLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=2\r\n");
  }
  ProgramResult run(const std::string& keys) {
    return runProgramIn(folder, KORVAN_BIN, {},
                        {{"KOR_KEYS", keys}, {"KOR_CARD", "sb16 line=sine:1000:0.3"}});
  }
  PngImage snapshot(const std::string& name) const { return korvanSnapshot(folder, name); }
  // The value column of the band line at frequency text (as written).
  static double bandValue(const std::vector<std::string>& file, const std::string& frequency) {
    for (std::size_t n = 11; n < file.size(); ++n) {
      if (file[n].starts_with(frequency + "\t"))
        return std::strtod(file[n].c_str() + frequency.size() + 1, nullptr);
    }
    ADD_FAILURE() << "no band line " << frequency;
    return 0.0;
  }
  WorkFolder folder;
};

TEST_F(KorvanFileSaveLoad, SavedSpectrumComesBackAsCompareAndReference) {
  const ProgramResult first =
      run(" s{WAIT:1000}"                                    // info box, then two blocks
          "fsroom{ENTER}Living room{ENTER}"                  // save as ROOM.OCT
          "fcroom{ENTER}{SNAP:compare.png}"                  // load it to compare
          "frROOM{ENTER}{SNAP:both.png}"                     // and as reference
          "s{WAIT:1000}fsREL{ENTER}{ENTER}{SNAP:saved.png}"  // measure again, save
          "ey");
  ASSERT_EQ(first.exitCode, 0) << first.err;

  const std::vector<std::string> room = dosTextLines(folder.read("ROOM.OCT"));
  ASSERT_EQ(room.size(), 11u + 55u);  // the header and the 55 bands of 1/6 octave
  const std::vector<std::string> header = {"#This file contains data created by KORVAN.EXE",
                                           "Title\tLiving room",
                                           "Sample frequency [Hz]\t44100",
                                           "Block size\t 4096",
                                           "Time window\tHanning",
                                           "Result type\tAutopower Spectrum [dB]",
                                           "Octave resolution\t1/6",
                                           "Signal input\tLine\t0 [dB]",
                                           "Calibrated input\tNo\t1.0000",
                                           "Reference Spectrum\tNo\tNONE.OCT",
                                           "F [Hz]\tAmpl [dB]\tPhase [\xF8]"};
  EXPECT_EQ(std::vector<std::string>(room.begin(), room.begin() + 11), header);
  // The tone is the strongest band.
  const double tone = bandValue(room, "1000");
  for (std::size_t n = 11; n < room.size(); ++n)
    EXPECT_LE(std::strtod(room[n].c_str() + room[n].find('\t') + 1, nullptr), tone) << room[n];

  const PngImage compare = snapshot("compare.png");
  EXPECT_TRUE(panelShows(compare, 160, 447, 9, "Compare"));
  EXPECT_TRUE(panelShows(compare, 160, 463, 9, "ROOM"));
  EXPECT_TRUE(panelShows(compare, 0, 415, 80, "CompFile: ROOM      Living room"));
  EXPECT_TRUE(
      commandLineShows(compare, "Select topic by pressing underlined character (info with '?')"));

  const PngImage both = snapshot("both.png");
  EXPECT_TRUE(panelShows(both, 160, 447, 9, "Comp/Ref"));
  EXPECT_TRUE(panelShows(both, 160, 463, 9, ""));
  EXPECT_TRUE(panelShows(both, 0, 401, 80, "RefFile : ROOM      Living room"));

  // The same tone measured against itself as reference: 0 dB at 1 kHz.
  const std::vector<std::string> relative = dosTextLines(folder.read("REL.OCT"));
  ASSERT_GT(relative.size(), 11u);
  EXPECT_EQ(relative[1], "Title\t");
  EXPECT_EQ(relative[9], "Reference Spectrum\tYes\tROOM");
  EXPECT_NEAR(bandValue(relative, "1000"), 0.0, 0.5);
  EXPECT_TRUE(panelShows(snapshot("saved.png"), 160, 447, 9, "Comp/Ref"));

  const std::string settings = folder.read("KORVAN.DEF");
  for (const char* line :
       {"\r\nFileType=Comp/Ref\r\n", "\r\nCompFileName=ROOM\r\n", "\r\nRefFileName=ROOM\r\n"})
    EXPECT_NE(settings.find(line), std::string::npos) << line << settings;

  // The next start loads both files again, without a message.
  const ProgramResult second = run(" {SNAP:restart.png}en");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const PngImage restart = snapshot("restart.png");
  EXPECT_TRUE(panelShows(restart, 160, 447, 9, "Comp/Ref"));
  EXPECT_TRUE(panelShows(restart, 0, 415, 80, "CompFile: ROOM      Living room"));
  EXPECT_TRUE(panelShows(restart, 0, 401, 80, "RefFile : ROOM      Living room"));
  EXPECT_TRUE(
      commandLineShows(restart, "Select topic by pressing underlined character (info with '?')"));
}

// RETURN without a name writes nothing (no hidden .OCT): the save says the
// file cannot be written, as for a name the system refuses, RETURN goes on
// and a save under a name then works. Loading with no name still looks for
// .OCT and says it is not found.
TEST_F(KorvanFileSaveLoad, AnEmptyNameIsNoFile) {
  const ProgramResult result =
      run(" s{WAIT:1000}fs{ENTER}{SNAP:empty.png}{ENTER}"
          "fsroom{ENTER}Living room{ENTER}"
          "fc{ENTER}{SNAP:load.png}{ENTER}en");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(commandLineShows(snapshot("empty.png"),
                               "File .OCT cannot be written! Continue with <RETURN>"));
  EXPECT_FALSE(folder.exists(".OCT"));
  EXPECT_TRUE(folder.exists("ROOM.OCT"));
  EXPECT_TRUE(
      commandLineShows(snapshot("load.png"), "File .OCT not found! Continue with <RETURN>"));
}

// The name and the title are typed on the command line after their
// prompts, green on black, and stop at 8 and 61 characters: a longer name
// saves the file under its first eight, a longer title keeps its first 61.
TEST_F(KorvanFileSaveLoad, NameAndTitleStopAtTheirLengths) {
  const std::string title = "Living room, left speaker, one metre, on axis, door shut, 22 C";
  const ProgramResult result =
      run(" s{WAIT:1000}fslivingroom{SNAP:name.png}{ENTER}" + title + "!{SNAP:title.png}{ENTER}en");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  struct Case {
    const char* snapshot;
    int x, width;
    std::string text;
  };
  // One cell more than the field: blank.
  const Case cases[] = {{"name.png", 560, 9, "LIVINGRO"},
                        {"title.png", 128, 62, title.substr(0, 61)}};
  for (const Case& test : cases)
    EXPECT_TRUE(
        snapshotShowsField(snapshot(test.snapshot), test.x, 479, test.width, test.text, 2, 0))
        << test.snapshot;
  const std::vector<std::string> saved = dosTextLines(folder.read("LIVINGRO.OCT"));
  ASSERT_GT(saved.size(), 1u);
  EXPECT_EQ(saved[1], "Title\t" + title.substr(0, 61));
  EXPECT_FALSE(folder.exists("LIVINGROO.OCT"));
}

TEST_F(KorvanFileSaveLoad, KorpickListsTheSavedFilesByTheirTitles) {
  const ProgramResult saved =
      run(" s{WAIT:1000}fsroom{ENTER}Living room{ENTER}fsSPK1{ENTER}Speaker 1{ENTER}en");
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  folder.write("octlist", korpick::listOf({"ROOM.OCT", "SPK1.OCT"}));

  // Without keys KORPICK stops at its list.
  const auto screen = korpick::rows(korpick::run(folder, ""));
  EXPECT_EQ(screen[3], korpick::entryRow("ROOM.OCT", "Living room"));
  EXPECT_EQ(screen[4], korpick::entryRow("SPK1.OCT", "Speaker 1"));

  const ProgramResult picked = korpick::run(folder, " {DOWN} {ENTER}");
  ASSERT_EQ(picked.exitCode, 0) << picked.err;
  EXPECT_EQ(folder.read("disp.bat"), "KORSHOW   ROOM.OCT      SPK1.OCT    ");
}

}  // namespace
