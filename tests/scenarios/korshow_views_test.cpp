// KORSHOW's views of three measured tones, read from the tables it exports:
// the difference to the first file, the A and C weightings, and the sound
// pressure of a calibrated file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/scenarios/korshow_fixture.h"

namespace {

using korshow::tones;

class KorshowViews : public korshow::Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    measureTones();
  }
  const std::vector<std::string> files{tones[0].name, tones[1].name, tones[2].name};
};

TEST_F(KorshowViews, DifferenceSubtractsTheFirstFile) {
  const ProgramResult result =
      show(files, "xplain{ENTER}d{SNAP:diff.png}xdiff{ENTER}dxback{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table plain = table("PLAIN.TXT"), diff = table("DIFF.TXT");
  EXPECT_EQ(diff.view, "No weighting (Z), difference to K1K.OCT");
  ASSERT_EQ(diff.rows.size(), plain.rows.size());
  for (std::size_t b = 0; b < plain.rows.size(); ++b) {
    const std::string& frequency = plain.rows[b][0];
    EXPECT_EQ(diff.rows[b][1], "0.00") << frequency;
    for (int f = 1; f < 3; ++f)
      EXPECT_NEAR(diff.value(frequency, f), plain.value(frequency, f) - plain.value(frequency, 0),
                  0.011)
          << frequency;
  }
  // A second 'd' gives the levels back.
  EXPECT_EQ(folder.read("BACK.TXT"), folder.read("PLAIN.TXT"));
  // The first curve is the 0 dB line: the fitted axis holds it as a label.
  const PngImage image = snapshot("diff.png");
  EXPECT_EQ(panelText(image, 0, 396, 40).substr(0, 39), "No weighting (Z), difference to K1K.OCT");
}

// The weighting is the standard's at the band centre: −19.14 dB (A) and
// −0.30 dB (C) at 100 Hz, 0.00 at 1 kHz; a third 'w' is back at none.
TEST_F(KorshowViews, WeightingMovesTheBandsByTheStandardsCurves) {
  const ProgramResult result =
      show(files, "xplain{ENTER}w{SNAP:a.png}xa{ENTER}wxc{ENTER}wxz{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table plain = table("PLAIN.TXT"), a = table("A.TXT"), c = table("C.TXT");
  EXPECT_EQ(a.view, "A-weighted");
  EXPECT_EQ(c.view, "C-weighted");
  struct Case {
    const korshow::Table* weighted;
    const char* frequency;
    double shift;
  };
  const Case cases[] = {{&a, "100.00", -19.14}, {&a, "1000.00", 0.0}, {&a, "10000.00", -2.49},
                        {&c, "100.00", -0.30},  {&c, "1000.00", 0.0}, {&c, "50.12", -1.30}};
  for (const Case& test : cases) {
    for (int f = 0; f < 3; ++f)
      EXPECT_NEAR(test.weighted->value(test.frequency, f) - plain.value(test.frequency, f),
                  test.shift, 0.011)
          << test.frequency << " file " << f;
  }
  EXPECT_EQ(folder.read("Z.TXT"), folder.read("PLAIN.TXT"));
  // The legend's overall level is weighted too: the 100 Hz tone's level
  // (-17.0 dB unweighted, most of it in the 100 Hz band) loses about the
  // weighting of that band.
  const PngImage image = snapshot("a.png");
  const std::string row = panelText(image, korshow::legendX, korshow::legendRow(1), 77);
  const std::size_t unit = row.find(" dB(A)");
  ASSERT_NE(unit, std::string::npos) << row;
  const std::size_t level = row.rfind(' ', unit - 1) + 1;
  EXPECT_NEAR(std::strtod(row.c_str() + level, nullptr), -17.0 - 19.14, 0.5) << row;
  EXPECT_EQ(panelText(image, 0, 396, 10), "A-weighted");
}

// The y axis of the difference view: differences below zero get their
// negative labels; where they span more than 140 dB the widest range stays
// around the cursor's curve and the view line says that values lie off the
// axis.
TEST_F(KorshowViews, DifferenceAxisHoldsTheNegativeDifferences) {
  const auto file = [](const char* title, double low, double middle, double high) {
    char lines[3][64];
    std::snprintf(lines[0], sizeof lines[0], "100.0\t%.2f\t0.00", low);
    std::snprintf(lines[1], sizeof lines[1], "1000\t%.2f\t0.00", middle);
    std::snprintf(lines[2], sizeof lines[2], "10000\t%.2f\t0.00", high);
    return korshow::autopowerFile(title, "1/6", {lines[0], lines[1], lines[2]});
  };
  folder.write("REF.OCT", file("Reference", -20.0, -20.0, -20.0));
  folder.write("NEAR.OCT", file("Near", -45.0, -30.0, -60.0));
  folder.write("FAR.OCT", file("Far", -40.0, -30.0, -190.0));
  const ProgramResult near = show({"REF.OCT", "NEAR.OCT"}, "d{SNAP:near.png}e");
  ASSERT_EQ(near.exitCode, 0) << near.err;
  const ProgramResult far =
      show({"REF.OCT", "FAR.OCT"}, "d{SNAP:first.png}{TAB}dd{SNAP:second.png}e");
  ASSERT_EQ(far.exitCode, 0) << far.err;
  struct Case {
    const char* snapshot;
    const char* top;
    const char* bottom;
    std::string viewLine;
  };
  const Case cases[] = {// -40 .. 0 dB: four divisions of 10 dB.
                        {"near.png", "   0", " -40", "No weighting (Z), difference to REF.OCT"},
                        // -170 .. 0 dB: 140 dB around the first curve (0 dB) ...
                        {"first.png", "  80", " -60",
                         "No weighting (Z), difference to REF.OCT, some values off the axis"},
                        // ... or around the second (-170 .. -10 dB).
                        {"second.png", " -20", "-160",
                         "No weighting (Z), difference to REF.OCT, some values off the axis"}};
  for (const Case& test : cases) {
    const PngImage image = snapshot(test.snapshot);
    EXPECT_EQ(panelText(image, 10, 42, 4), test.top) << test.snapshot;
    EXPECT_EQ(panelText(image, 10, 374, 4), test.bottom) << test.snapshot;
    EXPECT_EQ(panelText(image, 0, 396, 80),
              test.viewLine + std::string(80 - test.viewLine.size(), ' '))
        << test.snapshot;
  }
}

// The longest view, with long names, is said whole within the screen's 80
// columns: shortened words, then the names shortened around a ~; the table
// keeps the full words.
TEST_F(KorshowViews, TheLongestViewLineFitsTheScreen) {
  const std::string room = "ROOM_MEASUREMENT_LEFT_SPEAKER_AT_ONE_METRE.OCT";
  std::rename((folder.path() / tones[0].name).c_str(), (folder.path() / room).c_str());
  folder.write("7001234_90deg.txt", "20\t1,5\r\n20000\t-2,5\r\n");
  const ProgramResult result =
      show({room, tones[1].name},
           "p10{ENTER}m7001234_90deg.txt{ENTER}wdo{SNAP:long.png}xlong{ENTER}"
           "d{SNAP:short.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(table("LONG.TXT").view,
            "A-weighted, difference to " + room +
                ", dB SPL at 10.00 mV/Pa, corrected by 7001234_90DEG.TXT, 1/3-octave sums of whole "
                "bands");
  const std::string line = panelText(snapshot("long.png"), 0, 396, 80);
  EXPECT_EQ(line,
            "A-wtd., re ROOM~OCT, SPL 10.00 mV/Pa, corr. 7001~TXT, 1/3 sums (whole), off axis");
  // Without the difference the names fit: only the words are shortened.
  EXPECT_EQ(panelText(snapshot("short.png"), 0, 396, 80),
            "A-wtd., SPL 10.00 mV/Pa, corr. 7001234_90DEG.TXT, 1/3 sums (whole)              ");
}

}  // namespace
