// The .OCT file as the analyser writes it: the header lines from the setup,
// one line per band of the current range, bytes exact.
#include "analyser/modes/spectrum_file_writer.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "analyser/modes/data_file_line.h"
#include "analyser/spectrum_data.h"
#include "tests/support/common/file_size_limit.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/modes/spectrum_file_fixture.h"

namespace {

class SpectrumFileWriter : public SpectrumFileTest {
 protected:
  // Three bands at 99.99, 100.0 and 1000.0 Hz.
  static void threeBands(double p0, double p1, double p2) {
    // Replaces the grid the fixture built. The centres show how the decimals shrink as the
    // frequency grows: 99.99, 100.0 and 1000 each keep four digits. A reference of 1.0 changes
    // nothing when a value is divided by it.
    spectrum.firstBand = 0;
    spectrum.bandCount = 3;
    const double centres[] = {99.99, 100.0, 1000.0}, powers[] = {p0, p1, p2};
    for (int k = 0; k < 3; ++k) {
      spectrum.bandCentre[k] = centres[k];
      spectrum.averagedPower[k] = powers[k];
      spectrum.referencePower[k] = 1.0;
    }
  }
  // Line number (1 first) of text.
  static std::string lineOf(const std::string& text, int number) {
    // Steps over number - 1 line ends of two bytes each. The text must have at least that many
    // lines, each closed by CR LF.
    std::size_t start = 0;
    for (int n = 1; n < number; ++n) start = text.find("\r\n", start) + 2;
    return text.substr(start, text.find("\r\n", start) - start);
  }
};

// Every line is its text and CR LF, however short or long the text.
TEST(DataFileLine, EachLineIsItsTextAndCrLf) {
  const std::string longTitle(300, 'T');
  std::string text = "before\r\n";
  appendDataFileLine(text, "%s", "");
  appendDataFileLine(text, "%s", "x");
  appendDataFileLine(text, "%d\t%s", 7, "ab");
  appendDataFileLine(text, "Title\t%s", longTitle.c_str());
  EXPECT_EQ(text, "before\r\n\r\nx\r\n7\tab\r\nTitle\t" + longTitle + "\r\n");
}

TEST_F(SpectrumFileWriter, WritesTheExactBytesOfTheSetupAndTheBands) {
  // The powers become 10 * log10(p) with two decimals: 0.01 gives -20.00, 1 gives 0.00 and 2 gives
  // 3.01.
  threeBands(0.01, 1.0, 2.0);
  writeSpectrumFile("AB.OCT", "Living room");
  EXPECT_EQ(folder.read("AB.OCT"),
            "#This file contains data created by KORVAN.EXE\r\n"
            "Title\tLiving room\r\n"
            "Sample frequency [Hz]\t44100\r\n"
            "Block size\t 4096\r\n"
            "Time window\tHanning\r\n"
            "Result type\tAutopower Spectrum [dB]\r\n"
            "Octave resolution\t1/6\r\n"
            "Signal input\tLine\t0 [dB]\r\n"
            "Calibrated input\tNo\t1.0000\r\n"
            "Reference Spectrum\tNo\tNONE.OCT\r\n"
            "F [Hz]\tAmpl [dB]\tPhase [\xF8]\r\n"
            "99.99\t-20.00\t0.00\r\n"
            "100.0\t0.00\t0.00\r\n"
            "1000\t3.01\t0.00\r\n");
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
}

TEST_F(SpectrumFileWriter, HeaderLinesFollowTheSetup) {
  threeBands(1.0, 1.0, 1.0);
  struct Case {
    const char* what;
    void (*change)();
    int line;
    const char* expected;
  } cases[] = {
      {"block of 1024", [] { setup.blockSize = 1024; }, 4, "Block size\t 1024"},
      {"rate 11025", [] { setup.sampleRate = 11025; }, 3, "Sample frequency [Hz]\t11025"},
      {"Blackman", [] { std::strcpy(setup.windowName, "Blackman"); }, 5, "Time window\tBlackman"},
      {"1/3", [] { setup.bandsPerDecade = 10; }, 7, "Octave resolution\t1/3"},
      {"1/12", [] { setup.bandsPerDecade = 40; }, 7, "Octave resolution\t1/12"},
      {"1/24", [] { setup.bandsPerDecade = 80; }, 7, "Octave resolution\t1/24"},
      {"microphone",
       [] {
         setup.inputIsMic = 1;
         setup.inputLevel = -12;
       },
       8, "Signal input\tMic\t-12 [dB]"},
      {"calibrated",
       [] {
         setup.calibrationActive = 1;
         // Written with four decimals, hence 0.7746. Without calibration the line shows 1.0000
         // whatever zeroDbVolts holds, as the next case checks.
         zeroDbVolts = 0.77459;
       },
       9, "Calibrated input\tYes\t0.7746"},
      {"uncalibrated keeps 1.0000", [] { zeroDbVolts = 0.5; }, 9, "Calibrated input\tNo\t1.0000"},
      {"reference",
       [] {
         // 3 is the compare bit and the reference bit together. With the compare bit alone the
         // reference name is not written, even if refFileName is set.
         setup.fileType = 3;
         std::strcpy(setup.refFileName, "ROOM");
       },
       10, "Reference Spectrum\tYes\tROOM"},
      {"compare only",
       [] {
         setup.fileType = 1;
         std::strcpy(setup.refFileName, "ROOM");
       },
       10, "Reference Spectrum\tNo\tNONE.OCT"},
      {"impedance", [] { setup.resultType = ResultType::impedance; }, 6,
       "Result type\tImpedance Spectrum [Ohm]"},
      {"impedance columns", [] { setup.resultType = ResultType::impedance; }, 11,
       "F [Hz]\tImp [Ohm]\tPhase [\xF8]"},
  };
  for (const Case& c : cases) {
    // Starts each case from the same setup, so that the changes do not add up. It must come before
    // change().
    resetScreenSetup();
    c.change();
    EXPECT_EQ(lineOf(spectrumFileText("x"), c.line), c.expected) << c.what;
  }
}

// Autopower is 10 * log10(power), with the power divided by the reference only if the reference
// bit 2 is set: 0.01 / 0.1 gives -10 dB. Calibration adds 20 * log10(volts), so 0.1 V gives -20
// dB. Impedance is volts * sqrt(power / reference), also when uncalibrated: 8 * sqrt(0.25 / 4) =
// 2.00. It is capped at 999999.99, which also stands in for a division by zero.
TEST_F(SpectrumFileWriter, BandValuesByResultTypeReferenceAndCalibration) {
  struct Case {
    const char* what;
    std::int16_t resultType, fileType, calibrated;
    double volts, power, reference;
    const char* line;
  } cases[] = {
      {"relative to full scale", 0, 0, 0, 1.0, 0.01, 4.0, "1000\t-20.00\t0.00"},
      {"divided by the reference", 0, 2, 0, 1.0, 0.01, 0.1, "1000\t-10.00\t0.00"},
      {"compare bit alone does not divide", 0, 1, 0, 1.0, 0.01, 0.1, "1000\t-20.00\t0.00"},
      {"in dBV when calibrated", 0, 0, 1, 0.1, 1.0, 4.0, "1000\t-20.00\t0.00"},
      {"impedance in Ohm", 1, 2, 0, 8.0, 0.25, 4.0, "1000\t2.00\t0.00"},
      // A silent reference: no quotient, the largest impedance written.
      {"impedance over a silent reference", 1, 2, 0, 8.0, 0.25, 0.0, "1000\t999999.99\t0.00"},
      {"impedance beyond the largest written", 1, 2, 0, 1.0, 1.0, 1e-28, "1000\t999999.99\t0.00"},
      {"impedance below the largest", 1, 2, 0, 1.0, 0.81, 1e-12, "1000\t900000.00\t0.00"},
  };
  for (const Case& c : cases) {
    setup.resultType = static_cast<ResultType>(c.resultType);
    setup.fileType = c.fileType;
    setup.calibrationActive = c.calibrated;
    zeroDbVolts = c.volts;
    threeBands(1.0, 1.0, c.power);
    // Has to follow threeBands(), which sets the references to 1.0.
    spectrum.referencePower[2] = c.reference;
    EXPECT_EQ(lineOf(spectrumFileText(""), 14), c.line) << c.what;
  }
}

TEST_F(SpectrumFileWriter, WritesOnlyTheBandsInUse) {
  // The full 1/6-octave grid at 44.1 kHz has 55 bands; a reference has
  // narrowed it to bands 3 .. 9.
  ASSERT_EQ(spectrum.bandCount, 55);
  for (int k = 0; k < maxBands; ++k) spectrum.averagedPower[k] = 1.0;
  spectrum.firstBand = 3;
  spectrum.bandCount = 10;
  const std::string text = spectrumFileText("");
  EXPECT_EQ(lineOf(text, 12), "56.23\t0.00\t0.00");  // band 3: 10^(35/20) Hz
  EXPECT_EQ(lineOf(text, 18), "112.2\t0.00\t0.00");  // band 9: 10^(41/20) Hz
  // The last 17 bytes are exactly the line of band 9 with its CR LF, so nothing follows it.
  EXPECT_EQ(text.substr(text.size() - 17), "112.2\t0.00\t0.00\r\n");
}

TEST_F(SpectrumFileWriter, AnUnmeasuredBandIsWrittenAtThePowerFloor) {
  threeBands(0.0, 1.0, 1.0);
  // The logarithm of 0 would be minus infinity, which the reader does not take as band data. The
  // floor of -280 dB, a power of 10^-28, keeps the line readable.
  EXPECT_EQ(lineOf(spectrumFileText(""), 12), "99.99\t-280.00\t0.00");
}

TEST_F(SpectrumFileWriter, AFailedWriteKeepsTheOldFileAndSaysSo) {
  threeBands(1.0, 1.0, 1.0);
  folder.write("OLD.OCT", "the old file\r\n");
  keys("x{ENTER}Z");
  {
    // The file-size limit refuses the new file's bytes.
    const FileSizeLimit limit(64);
    writeSpectrumFile("OLD.OCT", "new");
  }
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
  EXPECT_EQ(folder.read("OLD.OCT"), "the old file\r\n");
  EXPECT_EQ(commandLineText().substr(0, 50), "File OLD.OCT cannot be written! Continue with <RET");
  expectNextKey('Z');
}

TEST_F(SpectrumFileWriter, AnExistingFileIsReplacedWhole) {
  threeBands(1.0, 1.0, 1.0);
  // Longer than the new text, so a file overwritten in place without being shortened would keep a
  // tail of x and fail the comparison.
  folder.write("OLD.OCT", std::string(5000, 'x'));
  writeSpectrumFile("OLD.OCT", "new");
  EXPECT_EQ(folder.read("OLD.OCT"), spectrumFileText("new"));
}

}  // namespace
