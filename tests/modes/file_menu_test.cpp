// The File topic: save the spectrum on screen, load compare and reference
// files, unload both; fileType, the names and the File column in step.
#include "analyser/modes/file_menu.h"

#include <string>

#include "analyser/analysis/peak_hold.h"
#include "analyser/analysis/spectrum_display.h"
#include "analyser/modes/spectrum_file_writer.h"
#include "analyser/modes/spectrum_save_dialogue.h"
#include "analyser/screen/main_screen.h"
#include "tests/support/analyser/plain_menu_keys.h"
#include "tests/support/modes/spectrum_file_fixture.h"
#include "tests/support/platform/program_end.h"

namespace {

// The main screen's peak hold, as KORVAN's main owns it; each test starts
// with it off.
PeakHold hold;

// Each test drives the File menu with scripted keys over small data files written by SetUp, then
// checks setup, the spectrum's band range, the screen texts and the plot pixels. The data files
// stay the same from test to test, so the names COMP, REF and PART can be typed in a script
// without further preparation.
class FileMenu : public SpectrumFileTest {
 protected:
  // The measured power of 1e-3 is -30 dB in every band. COMP falls by 1 dB a band and keeps the
  // default title, while REF and PART share the title set before them, because the same file
  // object is reused. PART starts at band 3 and stops short of the grid's end, which makes it the
  // file that narrows the range.
  void SetUp() override {
    hold = PeakHold{};
    SpectrumFileTest::SetUp();
    for (int k = 0; k < maxBands; ++k) spectrum.averagedPower[k] = 1e-3;
    DataFileLines file;
    file.bands = gridBandLines(0, 55, [](int k) { return -k; });
    folder.write("COMP.OCT", file.text());
    file.title = "Title\tFlat";
    file.bands = gridBandLines(0, 55, [](int) { return -20.0; });
    folder.write("REF.OCT", file.text());
    file.bands = gridBandLines(3, 41, [](int) { return -20.0; });
    folder.write("PART.OCT", file.text());
    drawMainScreen();
  }
  // Puts a loaded state in place directly, without going through the menu, so that a test can
  // start from any fileType with names of its choice.
  static void loaded(std::int16_t fileType, const char* compName, const char* refName) {
    nameFiles(fileType, compName, refName);
    showFileField();
  }
  // Both edges of the plot belong to the count, hence the <= in each loop.
  static int plotPixelsOf(int color) {
    int count = 0;
    for (int y = plotTop; y <= plotTop + plotHeight; ++y)
      for (int x = plotLeft; x <= plotLeft + plotWidth; ++x) count += pixelAt(x, y) == color;
    return count;
  }
  // The Z behind the script is a marker: it must still be waiting when the menu returns. A menu
  // that reads one key too many, or leaves one of the script unread, fails here.
  static void runMenu(const std::string& script) {
    keys(script + "Z");
    fileMenu(hold, plainKeys);
    expectNextKey('Z');
  }
};

// In fileType bit 1 stands for compare and bit 2 for reference. A load is not a plain OR of the
// two: from 1 a reference gives 3, but from 3 a compare file gives 1, so with both applied the new
// file is left alone in force. The File column has a name only while a single kind is applied.
TEST_F(FileMenu, FileTypeAfterALoadFollowsTheTable) {
  struct Case {
    std::int16_t before, kind, after;
    const char *column, *name;
  } cases[] = {
      {0, 1, 1, "Compare", "COMP"}, {0, 2, 2, "Reference", "REF"}, {1, 1, 1, "Compare", "COMP"},
      {1, 2, 3, "Comp/Ref", ""},    {2, 1, 3, "Comp/Ref", ""},     {2, 2, 2, "Reference", "REF"},
      {3, 1, 1, "Compare", "COMP"}, {3, 2, 2, "Reference", "REF"},
  };
  for (const Case& c : cases) {
    // The old names follow the bits of the state before, so 3 starts with both OLDC and OLDR and 0
    // with neither.
    loaded(c.before, c.before & 1 ? "OLDC" : "", c.before & 2 ? "OLDR" : "");
    runMenu(c.kind == 1 ? "cCOMP{ENTER}" : "rREF{ENTER}");
    EXPECT_EQ(setup.fileType, c.after) << c.before << " " << c.kind;
    EXPECT_STREQ(c.kind == 1 ? setup.compFileName : setup.refFileName,
                 c.kind == 1 ? "COMP" : "REF");
    // The other name stays, applied or not.
    EXPECT_STREQ(c.kind == 1 ? setup.refFileName : setup.compFileName,
                 c.kind == 1 ? (c.before & 2 ? "OLDR" : "") : (c.before & 1 ? "OLDC" : ""));
    EXPECT_TRUE(fileColumnShows(c.column, c.name)) << c.before << " " << c.kind;
    // The redrawn plot has the compare curve exactly while the Compare bit is set.
    EXPECT_EQ(plotPixelsOf(compareColor) > 0, (c.after & 1) != 0) << c.before << " " << c.kind;
    EXPECT_TRUE(commandLineText().starts_with("Select topic by pressing underlined character"));
  }
}

TEST_F(FileMenu, LoadedReferenceRedrawsTheMeasuredCurveDividedByIt) {
  // A measured -20 dB in every band, and a reference of -20 dB: 0 dB after.
  for (int k = 0; k < maxBands; ++k) spectrum.averagedPower[k] = 1e-2;
  // The curve has to be marked as shown and really drawn before the load, since the test compares
  // its place on the plot before and after.
  setup.curveShown = 1;
  drawSpectrumCurve(false);
  // The plot's top row is 0 dB and 68 rows below it is -20 dB, which makes 3.4 rows to a decibel.
  // Dividing 1e-2 by the reference's 1e-2 gives 1, so the flat trace must move from the lower row
  // to the top one.
  const int minus20Row = plotTop + 68, zeroRow = plotTop;
  auto traceInRow = [](int y) {
    int count = 0;
    for (int x = plotLeft; x <= plotLeft + plotWidth; ++x) count += pixelAt(x, y) == traceColor;
    return count;
  };
  ASSERT_GT(traceInRow(minus20Row), 100);
  runMenu("rREF{ENTER}");
  EXPECT_EQ(setup.fileType, 2);
  EXPECT_EQ(traceInRow(minus20Row), 0);
  EXPECT_GT(traceInRow(zeroRow), 100);
  EXPECT_EQ(setup.curveShown, 1);
}

TEST_F(FileMenu, OffersUnloadOnlyWhileSomethingIsLoaded) {
  // Nothing loaded: u is not a key of the menu; c then loads.
  runMenu("uccomp{ENTER}");
  EXPECT_EQ(setup.fileType, 1);
  EXPECT_STREQ(setup.compFileName, "COMP");  // typed in small letters, kept in capitals

  struct Case {
    std::int16_t fileType;
    const char* prompt;
  } cases[] = {
      {0, "Select <S>ave, load for <C>omparison or <R>eference"},
      {3, "Select <S>ave, load to <C>ompare/<R>eference or <U>nload all"},
  };
  // The names are empty in both rounds, so the fileType alone decides which prompt appears. The
  // expected prompt is filled with blanks and cut to 69 characters, the length commandLineText is
  // compared at.
  for (const Case& c : cases) {
    loaded(c.fileType, "", "");
    keys("x");
    EXPECT_NE(exitCodeOf([] { fileMenu(hold, plainKeys); }),
              -1);  // waits on, until the keys run out
    EXPECT_EQ(commandLineText(), (c.prompt + std::string(69, ' ')).substr(0, 69));
    useKeyScript("");
  }
}

TEST_F(FileMenu, UnloadClearsBothKindsTheLabelsAndTheNarrowedRange) {
  runMenu("cCOMP{ENTER}");
  // PART and not REF is loaded here, because only a reference that lacks bands leaves a narrowed
  // range for the unload to undo.
  runMenu("rPART{ENTER}");
  ASSERT_EQ(setup.fileType, 3);
  ASSERT_EQ(spectrum.firstBand, 3);
  ASSERT_EQ(spectrum.bandCount, 41);
  ASSERT_TRUE(fieldShows(0, 415, 80, "CompFile: COMP      Living room"));
  ASSERT_TRUE(fieldShows(0, 401, 80, "RefFile : PART      Flat"));
  runMenu("u");
  EXPECT_EQ(setup.fileType, 0);
  EXPECT_STREQ(setup.compFileName, "");
  EXPECT_STREQ(setup.refFileName, "");
  EXPECT_EQ(spectrum.firstBand, 0);
  EXPECT_EQ(spectrum.bandCount, 55);
  EXPECT_TRUE(fieldShows(0, 401, 79, ""));
  EXPECT_TRUE(fieldShows(0, 415, 79, ""));
  EXPECT_TRUE(fileColumnShows("", ""));
  EXPECT_EQ(plotPixelsOf(compareColor), 0);
}

TEST_F(FileMenu, FailedLoadChangesNothing) {
  DataFileLines file;
  file.header = "#This file was written by hand";
  folder.write("BAD.OCT", file.text());
  // Starts again from the default lines, so that the wrong header of BAD does not get into GAP and
  // the gap is the only thing wrong with it.
  file = DataFileLines{};
  file.bands = gridBandLines(0, 20, [](int) { return -20.0; });
  // The end given to gridBandLines is not included: the first part stops at band 19 and this one
  // starts at 21, so band 20 is in neither.
  const auto upper = gridBandLines(21, 55, [](int) { return -20.0; });
  file.bands.insert(file.bands.end(), upper.begin(), upper.end());
  folder.write("GAP.OCT", file.text());
  // With the marker check in runMenu the scripts also fix how many keys a failure takes: one more
  // ENTER after the name for a missing or foreign file, none for the gap.
  struct Case {
    const char* what;
    const char* keys;
  } cases[] = {
      {"missing", "cNOPE{ENTER}{ENTER}"},
      {"not a data file", "rBAD{ENTER}{ENTER}"},
      {"reference with a gap", "rGAP{ENTER}"},
  };
  // A compare file is in force first, so each failure has something it could damage. The state is
  // not set up again between the cases, and one failure must leave it whole for the next.
  runMenu("cCOMP{ENTER}");
  for (const Case& c : cases) {
    runMenu(c.keys);
    EXPECT_EQ(setup.fileType, 1) << c.what;
    EXPECT_STREQ(setup.compFileName, "COMP") << c.what;
    EXPECT_STREQ(setup.refFileName, "") << c.what;
    EXPECT_EQ(spectrum.bandCount, 55) << c.what;
    EXPECT_TRUE(fileColumnShows("Compare", "COMP")) << c.what;
    EXPECT_TRUE(fieldShows(0, 415, 80, "CompFile: COMP      Living room")) << c.what;
  }
}

TEST_F(FileMenu, SavesTheSpectrumOnScreenUnderTheTypedNameAndTitle) {
  setup.curveShown = 1;
  loaded(2, "", "REF");
  // The title field takes 61 characters.
  runMenu("sroom{ENTER}" + std::string(70, 'a') + "{ENTER}");
  EXPECT_EQ(folder.read("ROOM.OCT"), spectrumFileText(std::string(61, 'a').c_str()));
  EXPECT_EQ(setup.fileType, 2);  // a save loads nothing
  EXPECT_STREQ(setup.refFileName, "REF");
  EXPECT_TRUE(fileColumnShows("Reference", "REF"));
}

TEST_F(FileMenu, OverwritingAnExistingFileNeedsAYes) {
  setup.curveShown = 1;
  folder.write("ROOM.OCT", "the old file\r\n");
  // After the n the menu returns at once without asking for a title; after the y in the second run
  // it goes on to the title.
  runMenu("sROOM{ENTER}n");
  EXPECT_EQ(folder.read("ROOM.OCT"), "the old file\r\n");
  runMenu("sROOM{ENTER}yNew{ENTER}");
  EXPECT_EQ(folder.read("ROOM.OCT"), spectrumFileText("New"));
}

TEST_F(FileMenu, SaveWithoutAMeasuredSpectrumOnScreenDoesNothing) {
  // A shown curve is not enough for a save: the second case has curveShown at 1 and is still
  // refused because of its trigger mode.
  struct Case {
    const char* what;
    std::int16_t curveShown, triggerMode;
  } cases[] = {{"nothing measured", 0, 0}, {"time trace on screen", 1, 1}};
  const std::string choices = "Select <S>ave, load for <C>omparison or <R>eference";
  for (const Case& c : cases) {
    setup.curveShown = c.curveShown;
    setup.triggerMode = static_cast<TriggerMode>(c.triggerMode);
    runMenu("s");  // no name is asked for
    EXPECT_TRUE(folder.read("ROOM.OCT").empty()) << c.what;
    // Nothing is shown after the choice.
    EXPECT_EQ(commandLineText(), (choices + std::string(69, ' ')).substr(0, 69)) << c.what;
  }
}

}  // namespace
