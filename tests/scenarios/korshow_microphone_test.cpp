// A measurement microphone's correction file in KORSHOW: subtracted in the
// sound-pressure view and its table, kept in KORSHOW.DEF, refused when it
// cannot serve, and written as a reference spectrum that KORVAN divides the
// live spectrum by.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/scenarios/korshow_fixture.h"

namespace {

// The correction file as a maker sends it: a quoted sensitivity line, a
// comment, comma-separated lines, a third column on one.
constexpr const char* correctionText =
    "\"Sens Factor =-0.95dB, SERNO: 7100123\"\r\n"
    "* free field, 0 degrees\r\n"
    "20,-1.50\r\n"
    "100,0.00\r\n"
    "1000, 0.50\r\n"
    "10000,3.00,45.0\r\n"
    "20000 , -2.00\r\n";

// The correction of that file at frequency: straight lines over log
// frequency, the end values beyond the ends.
double correction(double frequency) {
  const double f[] = {20, 100, 1000, 10000, 20000};
  const double db[] = {-1.5, 0.0, 0.5, 3.0, -2.0};
  if (frequency <= f[0]) return db[0];
  for (int i = 1; i < 5; ++i) {
    if (frequency <= f[i])
      return db[i - 1] +
             (db[i] - db[i - 1]) * std::log(frequency / f[i - 1]) / std::log(f[i] / f[i - 1]);
  }
  return db[4];
}

class KorshowMicrophone : public korshow::Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    measureCalibrated("CAL.OCT", "sine:1000:0.1", "Calibrated");
    folder.write("MIC.TXT", correctionText);
  }
};

TEST_F(KorshowMicrophone, CorrectionIsSubtractedInTheSoundPressureView) {
  const ProgramResult result = show({"CAL.OCT"},
                                    "xplain{ENTER}p10{ENTER}xspl{ENTER}"  // uncorrected in dB SPL
                                    "mMIC.TXT{ENTER}{SNAP:mic.png}xcorr{ENTER}pxoff{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table plain = table("PLAIN.TXT"), spl = table("SPL.TXT"), mic = table("CORR.TXT");
  EXPECT_EQ(mic.view, "No weighting (Z), dB SPL at 10.00 mV/Pa, corrected by MIC.TXT");
  EXPECT_EQ(spl.view, "No weighting (Z), dB SPL at 10.00 mV/Pa");
  // Outside the sound-pressure view nothing is corrected.
  EXPECT_EQ(folder.read("OFF.TXT"), folder.read("PLAIN.TXT"));
  EXPECT_EQ(plain.value("1000.00", 0), -20.0);
  EXPECT_EQ(spl.value("1000.00", 0), 113.98);
  EXPECT_EQ(mic.value("1000.00", 0), 113.48);
  ASSERT_EQ(mic.rows.size(), spl.rows.size());
  ASSERT_GT(mic.rows.size(), 50u);
  for (const auto& row : spl.rows) {
    const double frequency = std::strtod(row[0].c_str(), nullptr);
    EXPECT_NEAR(mic.value(row[0], 0), spl.value(row[0], 0) - correction(frequency), 0.011)
        << row[0];
  }
  EXPECT_EQ(folder.read("KORSHOW.DEF"),
            "MicSensitivity[mV/Pa]=10.0000\r\nMicCorrectionFile=MIC.TXT\r\n");
  const PngImage image = snapshot("mic.png");
  EXPECT_EQ(panelText(image, 0, 396, 61),
            "No weighting (Z), dB SPL at 10.00 mV/Pa, corrected by MIC.TXT");
  const std::string legend = panelText(image, korshow::legendX, korshow::legendRow(0), 77);
  EXPECT_NE(legend.find(" dBV 113.5 dB SPL"), std::string::npos) << legend;
}

// RETURN takes the file KORSHOW.DEF names; an emptied field switches the
// correction off and drops it from the file.
TEST_F(KorshowMicrophone, KeptFileIsOfferedAndAnEmptyNameSwitchesItOff) {
  folder.write("KORSHOW.DEF", "MicSensitivity[mV/Pa]=10.0000\r\nMicCorrectionFile=MIC.TXT\r\n");
  const ProgramResult result = show(
      {"CAL.OCT"},
      "p{ENTER}m{SNAP:ask.png}{ENTER}xkept{ENTER}m{BS}{BS}{BS}{BS}{BS}{BS}{BS}{ENTER}xoff{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(
      commandLineShows(snapshot("ask.png"), "Microphone correction file (empty: none): MIC.TXT"));
  EXPECT_EQ(table("KEPT.TXT").value("1000.00", 0), 113.48);
  EXPECT_EQ(table("OFF.TXT").value("1000.00", 0), 113.98);
  EXPECT_EQ(folder.read("KORSHOW.DEF"), "MicSensitivity[mV/Pa]=10.0000\r\n");
}

// A file that cannot serve is named with its line and changes nothing: the
// correction chosen before stays, and so does KORSHOW.DEF.
TEST_F(KorshowMicrophone, UnusableFilesAreRefusedNamingTheLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"ONE.TXT", "\"Sens Factor =-0.95dB\"\r\n1000,0.5\r\n",
       "Correction file ONE.TXT: fewer than two lines of Hz and dB!"},
      {"FALL.TXT", "100,1\r\n50,2\r\n",
       "Correction file FALL.TXT, line 2 \"50,2\": the frequencies do not rise!"},
      {"SAME.TXT", "* comment\n100\t1\n100\t2\n",
       "Correction file SAME.TXT, line 3 \"100 2\": the frequencies do not rise!"},
      {"NODB.TXT", "100,1\r\n200\r\n",
       "Correction file NODB.TXT, line 2 \"200\": no dB after the frequency!"},
      {"ZERO.TXT", "0 1\r\n200 2\r\n",
       "Correction file ZERO.TXT, line 1 \"0 1\": no frequency above 0 Hz!"},
      {"GONE.TXT", nullptr, "Correction file GONE.TXT cannot be read!"},
  };
  const std::string erase = "{BS}{BS}{BS}{BS}{BS}{BS}{BS}";  // MIC.TXT
  for (const Case& test : cases) {
    if (test.text != nullptr) folder.write(test.name, test.text);
    std::remove((folder.path() / "AFTER.TXT").c_str());
    folder.write("KORSHOW.DEF", "MicSensitivity[mV/Pa]=10.0000\r\nMicCorrectionFile=MIC.TXT\r\n");
    const ProgramResult result =
        show({"CAL.OCT"}, std::string("p{ENTER}m{ENTER}m") + erase + test.name +
                              "{ENTER}{SNAP:refused.png}xafter{ENTER}e");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(commandLineShows(snapshot("refused.png"), test.message)) << test.name;
    EXPECT_EQ(table("AFTER.TXT").value("1000.00", 0), 113.48) << test.name;
    EXPECT_EQ(folder.read("KORSHOW.DEF"),
              "MicSensitivity[mV/Pa]=10.0000\r\nMicCorrectionFile=MIC.TXT\r\n")
        << test.name;
  }
}

// A maker's file of a long name, ';' between its fields and decimal commas:
// typed in capitals it is found, read as written and kept in KORSHOW.DEF.
TEST_F(KorshowMicrophone, AMakersLongNameWithDecimalCommasIsTaken) {
  folder.write("7001234_90deg.txt",
               "\xEF\xBB\xBF"
               "Frequenz [Hz];Korrektur [dB]\r\n20;1,25\r\n1000;1,5\r\n20000;2,0\r\n");
  const ProgramResult result =
      show({"CAL.OCT"}, "p10{ENTER}m7001234_90deg.txt{ENTER}{SNAP:long.png}xlong{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table corrected = table("LONG.TXT");
  EXPECT_EQ(corrected.view,
            "No weighting (Z), dB SPL at 10.00 mV/Pa, corrected by 7001234_90DEG.TXT");
  EXPECT_EQ(corrected.value("1000.00", 0), 113.98 - 1.5);
  EXPECT_EQ(folder.read("KORSHOW.DEF"),
            "MicSensitivity[mV/Pa]=10.0000\r\nMicCorrectionFile=7001234_90DEG.TXT\r\n");
}

// The value column of the band line at frequency text (as written), NAN
// when there is none.
double bandValue(const std::vector<std::vector<std::string>>& bands, const std::string& frequency) {
  for (const auto& band : bands)
    if (band[0] == frequency) return std::strtod(band[1].c_str(), nullptr);
  return NAN;
}

// 'r' writes the correction at the setup of the cursor's curve; KORVAN loads
// it as reference and its live spectrum comes out corrected.
TEST_F(KorshowMicrophone, CorrectionAsReferenceCorrectsKorvansLiveSpectrum) {
  const ProgramResult result =
      show({"CAL.OCT"},
           "r{SNAP:none.png}mMIC.TXT{ENTER}r{ENTER}{SNAP:empty.png}rmicref{ENTER}{SNAP:ref.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(commandLineShows(snapshot("none.png"), "No microphone correction file chosen (m)!"));
  // RETURN without a name writes no hidden .OCT.
  EXPECT_TRUE(commandLineShows(snapshot("empty.png"), "File .OCT cannot be written!"));
  EXPECT_FALSE(folder.exists(".OCT"));
  EXPECT_TRUE(commandLineShows(snapshot("ref.png"), "Reference MICREF.OCT written."));
  const std::string reference = folder.read("MICREF.OCT");
  const std::vector<std::string> lines = dosTextLines(reference);
  ASSERT_EQ(lines.size(), 11u + 55u);  // the header and the 55 bands of 1/6 octave
  // The setup of the curve it was made for: sampling rate, block size,
  // window, result type, resolution, input.
  const std::vector<std::string> curve = dosTextLines(folder.read("CAL.OCT"));
  ASSERT_GT(curve.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 8),
            std::vector<std::string>(curve.begin() + 2, curve.begin() + 8));
  EXPECT_EQ(lines[1], "Title\tMicrophone correction MIC.TXT");
  EXPECT_EQ(lines[3], "Block size\t 4096");
  EXPECT_EQ(lines[8], "Calibrated input\tYes\t1.0000");
  EXPECT_EQ(lines[9], "Reference Spectrum\tNo\tNONE.OCT");
  const auto bands = korshow::bandLinesOf(reference);
  for (const auto& band : bands)
    EXPECT_NEAR(std::strtod(band[1].c_str(), nullptr),
                correction(std::strtod(band[0].c_str(), nullptr)), 0.006)
        << band[0];

  // The same noise measured without and with the reference, calibrated as
  // the curve the reference was made for (else KORVAN warns of another setup).
  folder.write("LEVTAB16.CAL", korshow::calibrationFile());
  auto measureNoise = [&](const std::string& settings, const std::string& name) {
    folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=2\r\n" + settings);
    measure(name, "noise:pink:0.1", "Pink noise");
  };
  measureNoise("", "PLAIN.OCT");
  measureNoise("FileType=Reference\r\nRefFileName=MICREF\r\n", "CORR.OCT");
  const auto plain = korshow::bandLinesOf(folder.read("PLAIN.OCT"));
  const auto corrected = korshow::bandLinesOf(folder.read("CORR.OCT"));
  EXPECT_EQ(dosTextLines(folder.read("CORR.OCT"))[9], "Reference Spectrum\tYes\tMICREF");
  ASSERT_EQ(corrected.size(), plain.size());
  for (const auto& band : plain) {
    const double frequency = std::strtod(band[0].c_str(), nullptr);
    const double difference = std::strtod(band[1].c_str(), nullptr) - bandValue(corrected, band[0]);
    EXPECT_NEAR(difference, correction(frequency), 0.01) << band[0];
  }
}

}  // namespace
