// Reading a microphone's correction file and interpolating it at a band's
// centre.
#include "korshow/mic_correction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/common/program_run.h"

namespace {

// The forms makers write, each read as they wrote it: the numbers of every
// data line, whatever separates them and whichever the decimal sign.
TEST(MicCorrectionForms, EachFormIsReadAsItsMakerWroteIt) {
  struct Case {
    const char* form;
    std::string text;
    std::vector<double> frequency, db;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const Case cases[] = {
      {"quoted header, blanks and TABs, LF and CR LF",
       "\"Sens Factor =-0.95dB, SERNO: 7100123\"\r\nFreq(Hz)\tdB\r\n\r\n20 -1.5\r\n"
       "  31.5\t-0.75\n1e3\t1",
       {20, 31.5, 1000},
       {-1.5, -0.75, 1.0}},
      {"comma CSV with a third column",
       "Hz,dB,deg\r\n20,-2.0,0\r\n63,-0.25,1.5\r\n250,+0.5,phase 3\r\n",
       {20, 63, 250},
       {-2.0, -0.25, 0.5}},
      {"blanks around the commas", "125 , 0.125 , 12.0\n200, 0.25\n", {125, 200}, {0.125, 0.25}},
      {"one comma between the numbers, as ever", "20,2\r\n1000,1,5\r\n", {20, 1000}, {2, 1}},
      {"';' with decimal commas",
       "Frequenz;Korrektur\r\n20;2,0\r\n1000;-1,5;0,1\r\n",
       {20, 1000},
       {2.0, -1.5}},
      {"TABs with decimal commas",
       "20\t2,0\r\n1000\t1,5\r\n20000,5\t-3,25\r\n",
       {20, 1000, 20000.5},
       {2.0, 1.5, -3.25}},
      {"blanks with decimal commas", "20 2,0\n1000  1,5 0,3\n", {20, 1000}, {2.0, 1.5}},
      {"a comma before the dB", "20 ,2.5\n1000 ,-1.5\n", {20, 1000}, {2.5, -1.5}},
      {"decimal commas, a comma after each number",
       "20 2,0, 0,1\n1000 1,5, 0,3,\n",
       {20, 1000},
       {2.0, 1.5}},
      {"byte-order mark before the first data line",
       bom + "20\t1.0\r\n40\t2.0\r\n",
       {20, 40},
       {1.0, 2.0}},
      {"byte-order mark before a comment",
       bom + "# MK 221\r\n20 1\r\n40 2\r\n",
       {20, 40},
       {1.0, 2.0}},
      {"comment lines of every kind, CR alone",
       "* star\r# hash\r// slashes\r--- dashes ---\r; semicolon\r20 1\r40 2\r",
       {20, 40},
       {1.0, 2.0}},
  };
  for (const Case& test : cases) {
    MicCorrection correction;
    EXPECT_EQ(readMicCorrectionText("MIC.TXT", test.text, correction), "") << test.form;
    EXPECT_EQ(correction.frequency, test.frequency) << test.form;
    EXPECT_EQ(correction.db, test.db) << test.form;
  }
}

// A line that cannot be read as its maker meant it refuses the file, named
// by its number and its text.
TEST(MicCorrectionForms, RefusedLinesAreNamedByNumberAndText) {
  struct Case {
    const char* text;
    std::string message;
  };
  const std::string file = "Correction file MIC.TXT";
  const Case cases[] = {
      {"", file + ": fewer than two lines of Hz and dB!"},
      {"* only a comment\r\n1000 0\r\n", file + ": fewer than two lines of Hz and dB!"},
      {"100 1\r\n20Hz 2\r\n", file + ", line 2 \"20Hz 2\": no frequency above 0 Hz!"},
      {"100 1\r\n-20 2\r\n", file + ", line 2 \"-20 2\": no frequency above 0 Hz!"},
      {"100 1\r\n200\r\n", file + ", line 2 \"200\": no dB after the frequency!"},
      {"100 1\r\n200, dB\r\n", file + ", line 2 \"200, dB\": no dB after the frequency!"},
      {"100 1\r\n200 2dB\r\n", file + ", line 2 \"200 2dB\": no dB after the frequency!"},
      {"100 1\r\n200 nan\r\n", file + ", line 2 \"200 nan\": no dB after the frequency!"},
      {"100 1\r\n200 0x10\r\n", file + ", line 2 \"200 0x10\": no dB after the frequency!"},
      {"100 1\r\n200 2e\r\n", file + ", line 2 \"200 2e\": no dB after the frequency!"},
      {"100 1\r\n200 2E+\r\n", file + ", line 2 \"200 2E+\": no dB after the frequency!"},
      {"100;1\r\n200;1,5 dB\r\n", file + ", line 2 \"200;1,5 dB\": no dB after the frequency!"},
      {"100;1\r\n200;1.000,5\r\n", file + ", line 2 \"200;1.000,5\": no dB after the frequency!"},
      {"100;1\n200;;1\n", file + ", line 2 \"200;;1\": no dB after the frequency!"},
      {"100 1\r\n200, 2,5\r\n", file + ", line 2 \"200, 2,5\": its commas read two ways!"},
      {"100 1\r\n#\r\n100 2\r\n", file + ", line 3 \"100 2\": the frequencies do not rise!"},
      {"100 1\r\n1000\tabout 1,5 at this frequency\r\n",
       file + ", line 2 \"1000 about 1,...\": no dB after the frequency!"},
  };
  for (const Case& test : cases) {
    MicCorrection correction;
    correction.name = "KEPT";
    EXPECT_EQ(readMicCorrectionText("MIC.TXT", test.text, correction), test.message) << test.text;
    // A refused file leaves the correction as it was.
    EXPECT_EQ(correction.name, "KEPT") << test.text;
    EXPECT_TRUE(correction.frequency.empty()) << test.text;
  }
}

class MicCorrectionFile : public ::testing::Test {
 protected:
  WorkFolder folder;
  MicCorrection correction;
};

// The name a maker ships, longer than 8.3, found whatever its case.
TEST_F(MicCorrectionFile, AnyNameTheSystemTakesIsRead) {
  folder.write("7001234_90deg.txt", "20\t1,5\r\n20000\t-2,5\r\n");
  const std::string typed = (folder.path() / "7001234_90DEG.TXT").string();
  EXPECT_EQ(readMicCorrection(typed, correction), "");
  EXPECT_EQ(correction.name, typed);
  EXPECT_EQ(correction.db, (std::vector<double>{1.5, -2.5}));
  EXPECT_EQ(readMicCorrection((folder.path() / "NONE.TXT").string(), correction),
            "Correction file " + (folder.path() / "NONE.TXT").string() + " cannot be read!");
  EXPECT_EQ(correction.name, typed);
}

// Straight lines over log frequency: halfway between 100 and 1000 Hz in
// log frequency is 316.23 Hz; beyond the ends the end values hold.
TEST(MicCorrectionAt, InterpolatesOverLogFrequency) {
  MicCorrection correction;
  correction.frequency = {100.0, 1000.0, 10000.0};
  correction.db = {-2.0, 0.0, 4.0};
  struct Case {
    double frequency, db;
  };
  const Case cases[] = {{10.0, -2.0},   {100.0, -2.0},  {316.227766, -1.0}, {1000.0, 0.0},
                        {1995.26, 1.2}, {10000.0, 4.0}, {20000.0, 4.0}};
  for (const Case& test : cases)
    EXPECT_NEAR(correctionAt(correction, test.frequency), test.db, 1e-4) << test.frequency;
  EXPECT_EQ(correctionAt(MicCorrection{}, 1000.0), 0.0);
}

// Files the fuzzing found: corrections at the ends of the number range and
// frequencies from the least to the largest. Taken as they are, they give a
// finite correction everywhere, never an overflow into inf or NaN.
TEST(MicCorrectionAt, ExtremeLinesGiveAFiniteCorrectionEverywhere) {
  const char* const texts[] = {
      "10 1e308\n20 -1e308\n",
      "1e-320 1\n1e308 2\n",
      "1e-320 -1.7e308\n1 1.7e308\n1.0000000000000002 -1.7e308\n1e308 0\n",
  };
  for (const char* text : texts) {
    MicCorrection correction;
    ASSERT_EQ(readMicCorrectionText("MIC.TXT", text, correction), "") << text;
    for (double frequency = 1e-3; frequency < 1e7; frequency *= 1.5) {
      const double db = correctionAt(correction, frequency);
      EXPECT_TRUE(std::isfinite(db)) << text << " at " << frequency << " Hz: " << db;
    }
  }
}

}  // namespace
