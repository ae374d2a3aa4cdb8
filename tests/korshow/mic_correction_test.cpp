// Reading a microphone's correction file and interpolating it at a band's
// centre.
#include "korshow/mic_correction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/common/program_run.h"

namespace {

class MicCorrectionFile : public ::testing::Test {
 protected:
  // Reads text as a correction file; the message, "" when read.
  std::string read(const std::string& text) {
    folder.write("MIC.TXT", text);
    correction = MicCorrection{};
    return readMicCorrection((folder.path() / "MIC.TXT").string(), correction);
  }
  WorkFolder folder;
  MicCorrection correction;
};

// Blanks, TABs or a comma between the two numbers, anything after the
// second ignored; lines that do not start with a number are skipped.
TEST_F(MicCorrectionFile, LinesOfFrequencyAndDecibelsInTheirUsualForms) {
  const std::string text =
      "\"Sens Factor =-0.95dB, SERNO: 7100123\"\r\n"
      "Freq(Hz)\tdB\r\n"
      "\r\n"
      "20 -1.5\r\n"
      "  31.5\t-0.75\r\n"
      "63,-0.25\n"
      "125 , 0.125 , 12.0\r\n"
      "250,+0.5,phase 3\r\n"
      "* the end\r\n"
      "1e3\t1";
  ASSERT_EQ(read(text), "");
  EXPECT_EQ(correction.frequency, (std::vector<double>{20, 31.5, 63, 125, 250, 1000}));
  EXPECT_EQ(correction.db, (std::vector<double>{-1.5, -0.75, -0.25, 0.125, 0.5, 1.0}));
}

TEST_F(MicCorrectionFile, UnusableFilesNameTheLine) {
  const std::string name = (folder.path() / "MIC.TXT").string();
  struct Case {
    const char* text;
    std::string message;
  };
  const Case cases[] = {
      {"", "Correction file " + name + ": fewer than two lines of Hz and dB!"},
      {"* only a comment\r\n1000 0\r\n",
       "Correction file " + name + ": fewer than two lines of Hz and dB!"},
      {"100 1\r\n20Hz 2\r\n", "Correction file " + name + ", line 2: no frequency above 0 Hz!"},
      {"100 1\r\n-20 2\r\n", "Correction file " + name + ", line 2: no frequency above 0 Hz!"},
      {"100 1\r\n200\r\n", "Correction file " + name + ", line 2: no dB after the frequency!"},
      {"100 1\r\n200, dB\r\n", "Correction file " + name + ", line 2: no dB after the frequency!"},
      {"100 1\r\n200 2dB\r\n", "Correction file " + name + ", line 2: no dB after the frequency!"},
      {"100 1\r\n200 nan\r\n", "Correction file " + name + ", line 2: no dB after the frequency!"},
      {"100 1\r\n#\r\n100 2\r\n",
       "Correction file " + name + ", line 3: the frequencies do not rise!"},
  };
  for (const Case& test : cases) {
    correction.name = "KEPT";
    EXPECT_EQ(read(test.text), test.message) << test.text;
  }
  // A refused file leaves the correction as it was.
  MicCorrection kept;
  kept.name = "KEPT";
  folder.write("BAD.TXT", "100 1\r\n50 2\r\n");
  EXPECT_NE(readMicCorrection((folder.path() / "BAD.TXT").string(), kept), "");
  EXPECT_EQ(kept.name, "KEPT");
  EXPECT_TRUE(kept.frequency.empty());
  EXPECT_EQ(readMicCorrection((folder.path() / "NONE.TXT").string(), kept),
            "Correction file " + (folder.path() / "NONE.TXT").string() + " cannot be read!");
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
TEST_F(MicCorrectionFile, ExtremeLinesGiveAFiniteCorrectionEverywhere) {
  const char* const texts[] = {
      "10 1e308\n20 -1e308\n",
      "1e-320 1\n1e308 2\n",
      "1e-320 -1.7e308\n1 1.7e308\n1.0000000000000002 -1.7e308\n1e308 0\n",
  };
  for (const char* text : texts) {
    ASSERT_EQ(read(text), "") << text;
    for (double frequency = 1e-3; frequency < 1e7; frequency *= 1.5) {
      const double db = correctionAt(correction, frequency);
      EXPECT_TRUE(std::isfinite(db)) << text << " at " << frequency << " Hz: " << db;
    }
  }
}

}  // namespace
