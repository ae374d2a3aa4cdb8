// The first build of the main screen loads the compare and reference files
// that the settings name; a file that cannot be loaded leaves fileType.
#include <string>

#include "analyser/analysis/peak_hold.h"
#include "analyser/screen/main_screen.h"
#include "analyser/shell/start_up.h"
#include "platform/graphics.h"
#include "tests/support/common/png_image.h"
#include "tests/support/modes/spectrum_file_fixture.h"

namespace {

// The main screen's peak hold, as KORVAN's main owns it; each test starts
// with it off.
PeakHold hold;

class SpectrumFileReload : public SpectrumFileTest {
 protected:
  void SetUp() override {
    hold = PeakHold{};
    SpectrumFileTest::SetUp();
    DataFileLines file;
    file.bands = gridBandLines(0, 55, [](int k) { return -k; });
    folder.write("COMP.OCT", file.text());
    file.title = "Title\tFlat";
    file.bands = gridBandLines(2, 50, [](int) { return -20.0; });
    folder.write("REF.OCT", file.text());
    file.header = "#written by hand";
    folder.write("BAD.OCT", file.text());
  }
  // The settings name the files; the info box takes the first key.
  static void drawFirstScreen(std::int16_t fileType, const char* compName, const char* refName,
                              const std::string& script) {
    nameFiles(fileType, compName, refName);
    keys(" " + script + "Z");
    drawFirstMainScreen(hold);
    expectNextKey('Z');
  }
};

TEST_F(SpectrumFileReload, BothFilesReadableGiveCompRef) {
  drawFirstScreen(3, "COMP", "REF", "");
  EXPECT_EQ(setup.fileType, 3);
  EXPECT_TRUE(fileColumnShows("Comp/Ref", ""));
  EXPECT_TRUE(fieldShows(0, 415, 80, "CompFile: COMP      Living room"));
  EXPECT_TRUE(fieldShows(0, 401, 80, "RefFile : REF       Flat"));
  EXPECT_EQ(spectrum.compareCount, 55);
  EXPECT_EQ(spectrum.firstBand, 2);
  EXPECT_EQ(spectrum.bandCount, 50);
}

TEST_F(SpectrumFileReload, AFileThatCannotBeLoadedDropsItsOwnKind) {
  struct Case {
    const char* what;
    std::int16_t fileType;
    const char *compName, *refName, *script;
    std::int16_t after;
    const char *column, *name, *compKept, *refKept;
  } cases[] = {
      {"both missing", 3, "NOCOMP", "NOREF", "{ENTER}{ENTER}", 0, "", "", "NOCOMP", "NOREF"},
      {"compare missing", 3, "NOCOMP", "REF", "{ENTER}", 2, "Reference", "REF", "NOCOMP", "REF"},
      {"reference refused", 3, "COMP", "BAD", "{ENTER}", 1, "Compare", "COMP", "COMP", ""},
      {"compare refused", 1, "BAD", "", "{ENTER}", 0, "", "", "", ""},
  };
  for (const Case& c : cases) {
    spectrum.firstBand = 0;
    buildFrequencyAxis();
    drawFirstScreen(c.fileType, c.compName, c.refName, c.script);
    EXPECT_EQ(setup.fileType, c.after) << c.what;
    EXPECT_TRUE(fileColumnShows(c.column, c.name)) << c.what;
    // A missing file keeps its name; a refused one loses it.
    EXPECT_STREQ(setup.compFileName, c.compKept) << c.what;
    EXPECT_STREQ(setup.refFileName, c.refKept) << c.what;
    useKeyScript("");
  }
}

TEST_F(SpectrumFileReload, FilesAreReadUnderTheControlPanelBeforeThePlot) {
  // The message of the missing file waits with the panel drawn and the
  // level meter's frame still to come.
  const std::string shot = (folder.path() / "reload.png").string();
  drawFirstScreen(1, "NOCOMP", "", "{SNAP:" + shot + "}{ENTER}");
  PngImage image;
  ASSERT_TRUE(readPngImage(shot, image));
  EXPECT_EQ(image.at(0, 418), paletteColor(labelColor));  // the panel's top line
  EXPECT_EQ(image.at(615, 100), paletteColor(panelColor));
  EXPECT_EQ(pixelAt(615, 100), accentColor);
}

}  // namespace
