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

}  // namespace
