// Reading an .OCT file back as a compare curve or as a reference: what is
// kept, the label, the statuses with their messages, and that a refused
// file changes nothing.
#include "analyser/modes/spectrum_file_reader.h"

#include <cmath>
#include <cstring>
#include <string>

#include "analyser/modes/spectrum_file_writer.h"
#include "tests/support/modes/spectrum_file_fixture.h"

namespace {

// The tests put an .OCT file into the work folder, made by writeSpectrumFile() or from the lines
// of a DataFileLines record, and read it back as one of these two kinds. A compare curve is stored
// line by line with its own frequencies, whereas a reference is matched to the bands of the
// current grid and sets firstBand and bandCount. Queued keys show whether the reader stopped for a
// message: a Z still waiting afterwards means that no more keys were taken than expected.
constexpr std::int16_t compare = 1;
constexpr std::int16_t reference = 2;

class SpectrumFileReader : public SpectrumFileTest {
 protected:
  // Saves the current spectrum (band k at power 10^(-k/10), -k dB) as path.
  static void saveSpectrum(const char* path, const char* title) {
    // Fills the whole array, though the writer puts out just the bands from firstBand up to
    // bandCount. Whole dB values survive the two decimals of the file without loss: band 20 has
    // power 0.01 and is written as -20.00.
    for (int k = 0; k < maxBands; ++k) spectrum.averagedPower[k] = std::pow(10.0, -k / 10.0);
    writeSpectrumFile(path, title);
  }
  // A compare curve and a reference already in force, to see them kept.
  static void loadEarlierFiles() {
    // The values are powers of two, which a double holds exactly, so expectEarlierFilesKept() can
    // compare with EXPECT_EQ. The range 2 to 50 differs from the full grid's 0 to 55, so a range
    // that was reset or matched anew is noticed.
    spectrum.compareCount = 2;
    spectrum.compareFrequency[0] = 100.0;
    spectrum.compareValue[0] = 0.5;
    spectrum.compareFrequency[1] = 200.0;
    spectrum.compareValue[1] = 0.25;
    for (int k = 0; k < maxBands; ++k) spectrum.referencePower[k] = 0.125;
    spectrum.firstBand = 2;
    spectrum.bandCount = 50;
    std::strcpy(fileLabel, "CompFile: EARLIER   before");
  }
  // Goes through all maxBands reference values, not just those in the range, so a stray write
  // outside it is found too. The ASSERT in the loop leaves this helper at the first wrong band,
  // but the calling test goes on.
  static void expectEarlierFilesKept() {
    EXPECT_EQ(spectrum.compareCount, 2);
    EXPECT_EQ(spectrum.compareFrequency[1], 200.0);
    EXPECT_EQ(spectrum.compareValue[1], 0.25);
    EXPECT_EQ(spectrum.firstBand, 2);
    EXPECT_EQ(spectrum.bandCount, 50);
    for (int k = 0; k < maxBands; ++k) ASSERT_EQ(spectrum.referencePower[k], 0.125) << k;
    EXPECT_STREQ(fileLabel, "CompFile: EARLIER   before");
  }
  // The value of band k as gridBandLines writes it: -k dB.
  static double minusK(int k) { return -k; }
};

TEST_F(SpectrumFileReader, SavedSpectrumReadsBackAsCompareCurveWithItsLabel) {
  // One character more than the label keeps: 10 columns for the prefix, 10 for the name and 60 for
  // the title fill the 80 columns of the field.
  const std::string sixtyOne = "A title of sixty-one characters, the most the menu can take!!";
  ASSERT_EQ(sixtyOne.size(), 61u);
  struct Case {
    std::string title, label;
  } cases[] = {
      {"", "CompFile: AB        "},
      {"  with  blanks ", "CompFile: AB          with  blanks "},
      {sixtyOne, "CompFile: AB        " + sixtyOne.substr(0, 60)},
  };
  for (const Case& c : cases) {
    saveSpectrum("AB.OCT", c.title.c_str());
    keys("Z");
    EXPECT_EQ(readFile("AB.OCT", compare), 0) << c.title;
    EXPECT_EQ(fileLabel, c.label);
    EXPECT_TRUE(fieldShows(0, 415, 80, c.label)) << c.title;
    expectNextKey('Z');  // no message
  }
  ASSERT_EQ(spectrum.compareCount, 55);
  // A compare curve keeps the frequency as the file's text gives it, not the exact centre: band 0
  // lies at 10^(32/20) = 39.8107 Hz and is written as 39.81, and band 54 at 19952.6 Hz is written
  // as 19953.
  EXPECT_EQ(spectrum.compareFrequency[0], 39.81);
  EXPECT_EQ(spectrum.compareFrequency[54], 19953.0);
  for (int k = 0; k < 55; ++k) {
    EXPECT_NEAR(spectrum.compareValue[k], std::pow(10.0, -k / 10.0), 1e-12) << k;
  }
}

TEST_F(SpectrumFileReader, SavedSpectrumReadsBackAsReferenceOverEveryBand) {
  saveSpectrum("ROOM.OCT", "Room");
  // Clears the array so that the values checked below can come only from the file.
  for (int k = 0; k < maxBands; ++k) spectrum.referencePower[k] = 0.0;
  keys("Z");
  EXPECT_EQ(readFile("ROOM.OCT", reference), 0);
  EXPECT_EQ(spectrum.firstBand, 0);
  EXPECT_EQ(spectrum.bandCount, 55);
  for (int k = 0; k < 55; ++k)
    EXPECT_NEAR(spectrum.referencePower[k], std::pow(10.0, -k / 10.0), 1e-12) << k;
  EXPECT_STREQ(fileLabel, "RefFile : ROOM      Room");
  EXPECT_TRUE(fieldShows(0, 401, 80, "RefFile : ROOM      Room"));
  EXPECT_EQ(spectrum.compareCount, 0);  // a reference leaves the compare curve alone
  expectNextKey('Z');
}

// Each case spoils lines of an otherwise good file. Status 1 stands for a file that is not the
// program's own or has no proper title line, 2 for an unknown result type, and 4 for a reference
// coarser than the current grid. A compare curve may be coarser: that only brings the warning
// tested in DifferentSetupWarnsOnceAndStillLoads.
TEST_F(SpectrumFileReader, RefusedFilesShowTheirMessageWaitForReturnAndChangeNothing) {
  struct Case {
    const char* what;
    void (*change)(DataFileLines&);  // nullptr: a file of no bytes at all
    std::int16_t kind, status;
    const char* message;
  } cases[] = {
      {"empty file", nullptr, compare, 1,
       "File X.OCT not created by KORVAN! Continue with <RETURN>"},
      {"blank first line", [](DataFileLines& f) { f.header = ""; }, compare, 1,
       "File X.OCT not created by KORVAN! Continue with <RETURN>"},
      {"other first line", [](DataFileLines& f) { f.header += " "; }, reference, 1,
       "File X.OCT not created by KORVAN! Continue with <RETURN>"},
      {"no Title", [](DataFileLines& f) { f.title = "Titel\tRoom"; }, compare, 1,
       "File X.OCT not properly created! Continue with <RETURN>"},
      {"Title as part of a word", [](DataFileLines& f) { f.title = "Titles\tRoom"; }, compare, 1,
       "File X.OCT not properly created! Continue with <RETURN>"},
      {"unknown result type", [](DataFileLines& f) { f.result = "Result type\tPhase [deg]"; },
       compare, 2, "File has different result type! Continue with <RETURN>"},
      {"result type with a blank more",
       [](DataFileLines& f) { f.result = "Result type\tAutopower Spectrum [dB] "; }, reference, 2,
       "File has different result type! Continue with <RETURN>"},
      {"coarser reference", [](DataFileLines& f) { f.octave = "Octave resolution\t1/3"; },
       reference, 4, "File has lower octave resolution 3 ! Cont with <RETURN>"},
      {"title and result type: the later stands",
       [](DataFileLines& f) {
         // A bad title alone gives status 1. The reader goes on through the header after a fault,
         // so the result type further down replaces it with 2, and one message is shown rather
         // than two.
         f.title = "x";
         f.result = "Result type\t?";
       },
       compare, 2, "File has different result type! Continue with <RETURN>"},
      {"result type and resolution: the later stands",
       [](DataFileLines& f) {
         // In the same way the resolution line, which comes after the result type, turns status 2
         // into 4.
         f.result = "Result type\t?";
         f.octave = "Octave resolution\t1/3";
       },
       reference, 4, "File has lower octave resolution 3 ! Cont with <RETURN>"},
  };
  for (const Case& c : cases) {
    DataFileLines file;
    file.bands = gridBandLines(0, 55, minusK);
    if (c.change) c.change(file);
    folder.write("X.OCT", c.change ? file.text() : "");
    loadEarlierFiles();
    // The x must not end the wait, the RETURN must, and the Z must be left over. A second message
    // would take the Z as well.
    keys("x{ENTER}Z");
    EXPECT_EQ(readFile("X.OCT", c.kind), c.status) << c.what;
    // Pads the message with blanks to exactly 69 characters, the width compared, so remains of an
    // earlier, longer text behind it would also fail.
    EXPECT_EQ(commandLineText(), (c.message + std::string(69, ' ')).substr(0, 69)) << c.what;
    expectNextKey('Z');
    expectEarlierFilesKept();
    useKeyScript("");
  }
  // Without an open file there is nothing to read: refused, nothing shown.
  loadEarlierFiles();
  // The message of the last case still stands on the command line, so the check is that it stays
  // the same, not that the line is empty.
  const std::string shownBefore = commandLineText();
  EXPECT_EQ(readSpectrumFile("X.OCT", compare), 1);
  EXPECT_EQ(commandLineText(), shownBefore);
  expectEarlierFilesKept();
}

TEST_F(SpectrumFileReader, ReferenceAtLowerResolutionShowsItsOwnFraction) {
  // 40 bands per decade are 1/12 octave, which makes the 1/6-octave file the coarser one. The
  // message must name the file's 6, neither the 12 of the setup nor a fixed 3.
  setup.bandsPerDecade = 40;
  buildFrequencyAxis();
  DataFileLines file;  // 1/6 octave
  file.bands = gridBandLines(0, 55, minusK);
  folder.write("X.OCT", file.text());
  keys("{ENTER}");
  EXPECT_EQ(readFile("X.OCT", reference), 4);
  EXPECT_EQ(commandLineText().substr(0, 55),
            "File has lower octave resolution 6 ! Cont with <RETURN>");
}

// A header value that differs from the setup, or cannot be read, brings a warning but no refusal:
// the status stays 0 and all 55 bands are loaded. Texts are compared to the last character, so a
// window name with a trailing blank counts as different.
TEST_F(SpectrumFileReader, DifferentSetupWarnsOnceAndStillLoads) {
  struct Case {
    const char* what;
    void (*change)(DataFileLines&);
    std::int16_t kind = compare;
  } cases[] = {
      {"sample rate", [](DataFileLines& f) { f.rate = "Sample frequency [Hz]\t22050"; }},
      {"unreadable rate", [](DataFileLines& f) { f.rate = "Sample frequency [Hz]\tfast"; }},
      {"block size", [](DataFileLines& f) { f.block = "Block size\t 8192"; }},
      {"window", [](DataFileLines& f) { f.window = "Time window\tHamming"; }},
      {"window with a blank more", [](DataFileLines& f) { f.window = "Time window\tHanning "; }},
      {"resolution", [](DataFileLines& f) { f.octave = "Octave resolution\t1/12"; }},
      {"coarser resolution", [](DataFileLines& f) { f.octave = "Octave resolution\t1/3"; }},
      // A resolution that cannot be one is no coarser grid: the reference loads.
      {"no resolution", [](DataFileLines& f) { f.octave = "Octave resolution\t1/0"; }, reference},
      {"resolution beyond any", [](DataFileLines& f) { f.octave = "Octave resolution\t1/10000"; },
       reference},
      {"calibrated", [](DataFileLines& f) { f.calibrated = "Calibrated input\tYes\t0.7746"; }},
      {"calibration unknown", [](DataFileLines& f) { f.calibrated = "Calibrated input\tja\t1"; }},
      {"microphone", [](DataFileLines& f) { f.input = "Signal input\tMic\t0 [dB]"; }},
      {"other input", [](DataFileLines& f) { f.input = "Signal input\tCD\t0 [dB]"; }},
      {"level", [](DataFileLines& f) { f.input = "Signal input\tLine\t-4 [dB]"; }},
      {"everything at once",
       [](DataFileLines& f) {
         // Five lines differ here, yet the single RETURN in the key script must be enough.
         f.rate = "Sample frequency [Hz]\t11025";
         f.block = "Block size\t16384";
         f.window = "Time window\tUniform";
         f.octave = "Octave resolution\t1/24";
         f.input = "Signal input\tMic\t-20 [dB]";
       }},
  };
  for (const Case& c : cases) {
    DataFileLines file;
    file.bands = gridBandLines(0, 55, minusK);
    c.change(file);
    folder.write("X.OCT", file.text());
    keys("x{ENTER}Z");  // one RETURN: one warning
    EXPECT_EQ(readFile("X.OCT", c.kind), 0) << c.what;
    EXPECT_EQ(commandLineText().substr(0, 52),
              "Warning: file not measured with same setup! <RETURN>")
        << c.what;
    expectNextKey('Z');
    EXPECT_EQ(c.kind == compare ? spectrum.compareCount : spectrum.bandCount, 55) << c.what;
    useKeyScript("");
  }
}

// What counts as the same setup depends on the kind: a finer resolution is no difference for a
// reference, while 1/12 warns for a compare curve in the test above. The upper end is 1/9999,
// since 1/10000 already brings the warning.
TEST_F(SpectrumFileReader, SameSetupLoadsWithoutAnyMessage) {
  struct Case {
    const char* what;
    void (*change)(DataFileLines&);
    std::int16_t kind, calibrationActive;
    bool lineFeedsAlone;
  } cases[] = {
      {"as written", [](DataFileLines&) {}, compare, 0, false},
      {"line ends LF alone", [](DataFileLines&) {}, compare, 0, true},
      {"input of a calibrated file does not count",
       [](DataFileLines& f) {
         // When file and setup are both calibrated, the input line is ignored, so Mic at -20 dB
         // passes although the setup has another input.
         f.calibrated = "Calibrated input\tYes\t0.7746";
         f.input = "Signal input\tMic\t-20 [dB]";
       },
       compare, 1, false},
      {"finer reference", [](DataFileLines& f) { f.octave = "Octave resolution\t1/12"; }, reference,
       0, false},
      {"the finest resolution read",
       [](DataFileLines& f) { f.octave = "Octave resolution\t1/9999"; }, reference, 0, false},
  };
  for (const Case& c : cases) {
    // Set anew for each case, because the value would otherwise carry over from the calibrated
    // case to those after it.
    setup.calibrationActive = c.calibrationActive;
    DataFileLines file;
    file.bands = gridBandLines(0, 55, minusK);
    c.change(file);
    std::string text = file.text();
    if (c.lineFeedsAlone) {
      // Removes one CR per turn until none is found, which leaves lines ended by LF alone.
      for (std::size_t at; (at = text.find('\r')) != std::string::npos;) text.erase(at, 1);
    }
    folder.write("X.OCT", text);
    // Puts a known text on the command line, which a message of any kind would overwrite.
    showCommandLine("before");
    keys("Z");
    EXPECT_EQ(readFile("X.OCT", c.kind), 0) << c.what;
    EXPECT_EQ(commandLineText().substr(0, 7), "before ") << c.what;
    expectNextKey('Z');
    EXPECT_EQ(c.kind == compare ? spectrum.compareCount : spectrum.bandCount, 55) << c.what;
    useKeyScript("");
  }
}

TEST_F(SpectrumFileReader, FinerReferenceFillsEveryBandOfTheCurrentGrid) {
  // A 1/24-octave file from 31.6 Hz to 23.7 kHz (10^(j/80) Hz, -0.1 j dB),
  // read while 1/12 octave is set: every 40-band centre 10^(i/40) is the
  // 80-band centre j = 2i.
  DataFileLines file;
  file.octave = "Octave resolution\t1/24";
  // The lines with odd j fall between the centres of the current grid. Neighbours in the file are
  // a factor 10^(1/80) = 1.029 apart, more than the one percent allowed for a match, so those
  // lines belong to no band and must be passed over.
  for (int j = 120; j <= 350; ++j)
    file.bands.push_back(bandLine(std::pow(10.0, j / 80.0), -0.1 * j));
  folder.write("FINE.OCT", file.text());
  setup.bandsPerDecade = 40;
  buildFrequencyAxis();
  const std::int16_t bands = spectrum.bandCount;
  keys("Z");
  EXPECT_EQ(readFile("FINE.OCT", reference), 0);
  EXPECT_EQ(spectrum.firstBand, 0);
  EXPECT_EQ(spectrum.bandCount, bands);
  for (int k = 0; k < bands; ++k) {
    // Finds the file line that belongs to the band: a centre of 1000 Hz gives j = 240, a line of
    // -24 dB, and so the power 10^-2.4.
    const long j = std::lround(80.0 * std::log10(spectrum.bandCentre[k]));
    EXPECT_NEAR(spectrum.referencePower[k], std::pow(10.0, -0.01 * j), 1e-12) << k;
  }
  expectNextKey('Z');
}

TEST_F(SpectrumFileReader, BandsMatchWithinOnePercentAndALaterLineWins) {
  const double centre = spectrum.bandCentre[10];
  struct Case {
    // Given as the centre divided by q, so that q is the ratio of centre to file frequency. The
    // cases put q just inside and just outside the limits 0.99 and 1.01.
    double frequency;
    bool matches;
  } cases[] = {{centre, true},
               {centre / 1.0099, true},
               {centre / 1.0101, false},
               {centre / 0.9901, true},
               {centre / 0.9899, false}};
  for (const Case& c : cases) {
    DataFileLines file;
    // The end index of gridBandLines() is not included: these are bands 0 to 9, and the second
    // call below starts at 11, so the line in between is the only one that can fill band 10.
    file.bands = gridBandLines(0, 10, minusK);
    file.bands.push_back(bandLine(c.frequency, -3.0));
    const auto rest = gridBandLines(11, 55, minusK);
    file.bands.insert(file.bands.end(), rest.begin(), rest.end());
    folder.write("X.OCT", file.text());
    keys("Z");
    // Without a match band 10 is a gap in the middle: refused without a word.
    EXPECT_EQ(readFile("X.OCT", reference), c.matches ? 0 : 1) << c.frequency;
    if (c.matches) {
      EXPECT_NEAR(spectrum.referencePower[10], std::pow(10.0, -0.3), 1e-12);
    }
    expectNextKey('Z');
    useKeyScript("");
    // Returns to the full grid before the next case, since a reference is matched only inside the
    // range in force. buildFrequencyAxis() supplies bandCount.
    spectrum.firstBand = 0;
    buildFrequencyAxis();
  }
  // Two lines for band 10: the second one stands.
  DataFileLines file;
  file.bands = gridBandLines(0, 55, minusK);
  // The extra line stands after band 54 and so out of frequency order. It still replaces the -10
  // dB read earlier for band 10.
  file.bands.push_back(bandLine(centre, -6.0));
  folder.write("X.OCT", file.text());
  EXPECT_EQ(readFile("X.OCT", reference), 0);
  EXPECT_NEAR(spectrum.referencePower[10], std::pow(10.0, -0.6), 1e-12);
}

TEST_F(SpectrumFileReader, ReferenceNarrowsTheRangeToTheBandsItCovers) {
  DataFileLines file;
  file.bands = gridBandLines(3, 41, minusK);
  folder.write("PART.OCT", file.text());
  EXPECT_EQ(readFile("PART.OCT", reference), 0);
  EXPECT_EQ(spectrum.firstBand, 3);
  // bandCount is the index after the last band, not the number of bands: with firstBand 3 the
  // bands 3 to 40 are in use, 38 in all.
  EXPECT_EQ(spectrum.bandCount, 41);
  EXPECT_NEAR(spectrum.referencePower[3], std::pow(10.0, -0.3), 1e-12);
  EXPECT_NEAR(spectrum.referencePower[40], std::pow(10.0, -4.0), 1e-12);
  // A second reference is matched only inside the narrowed range.
  file.bands = gridBandLines(0, 55, minusK);
  // The file covers all 55 bands, but reading it does not widen the range again; that takes a
  // reset of firstBand and a new buildFrequencyAxis().
  folder.write("FULL.OCT", file.text());
  EXPECT_EQ(readFile("FULL.OCT", reference), 0);
  EXPECT_EQ(spectrum.firstBand, 3);
  EXPECT_EQ(spectrum.bandCount, 41);
}

// These files are refused with status 1 but without a message, so the script holds no RETURN and
// the Z must still be there. A reference has to cover an unbroken run of bands; missing bands at
// either end only narrow the range.
TEST_F(SpectrumFileReader, ReferenceWithAGapOrNoBandIsRefusedSilentlyAndTheOldOneStays) {
  struct Case {
    const char* what;
    std::vector<std::string> bands;
  } cases[] = {
      {"gap in the middle", gridBandLines(0, 20, minusK)},
      {"no band line", {}},
      {"no band of the grid", {bandLine(5.0, -1.0), bandLine(30000.0, -1.0)}},
  };
  // Together with the first part this leaves out band 20 alone. loadEarlierFiles() sets the range
  // to bands 2 to 49, so the gap still lies inside it.
  const auto upper = gridBandLines(21, 55, minusK);
  cases[0].bands.insert(cases[0].bands.end(), upper.begin(), upper.end());
  for (const Case& c : cases) {
    DataFileLines file;
    file.bands = c.bands;
    folder.write("X.OCT", file.text());
    loadEarlierFiles();
    keys("Z");
    EXPECT_EQ(readFile("X.OCT", reference), 1) << c.what;
    expectNextKey('Z');
    expectEarlierFilesKept();
    useKeyScript("");
  }
}

TEST_F(SpectrumFileReader, CompareCurveKeepsTheFirst512Lines) {
  DataFileLines file;
  // 88 lines more than the curve holds. They are dropped without an error, and the last one kept
  // is k = 511 at 521 Hz and -5.11 dB.
  for (int k = 0; k < 600; ++k) file.bands.push_back(bandLine(10.0 + k, -0.01 * k));
  folder.write("LONG.OCT", file.text());
  EXPECT_EQ(readFile("LONG.OCT", compare), 0);
  ASSERT_EQ(spectrum.compareCount, 512);
  EXPECT_EQ(spectrum.compareFrequency[0], 10.0);
  EXPECT_EQ(spectrum.compareFrequency[511], 521.0);
  EXPECT_NEAR(spectrum.compareValue[511], std::pow(10.0, -0.511), 1e-12);
}

// The tested line stands between bands 0 to 4 and bands 5 to 54. If it is accepted, a compare
// curve gets 5 + 1 + 50 = 56 entries; if not, reading stops there and 5 remain, still with status
// 0. Three numbers parted by tabs or blanks are enough, and text after them does no harm. As a
// reference, -4000 dB would be a power of 10^-400, which a double turns into 0, and 9999 dB would
// overflow it.
TEST_F(SpectrumFileReader, BandLinesEndAtTheFirstLineThatIsNotBandData) {
  struct Case {
    const char* line;
    std::int16_t kind, count;  // compare entries, or the last reference band + 1
  } cases[] = {
      {"", compare, 5},
      {"1000\t-3.00", compare, 5},
      {"1000 -3.00 0.00 trailing text", compare, 56},
      {"1000 -3.00 0.00", compare, 56},
      {"1000,0\t-3.00\t0.00", compare, 5},
      {"nan\t-3.00\t0.00", compare, 5},
      {"1000\tinf\t0.00", compare, 5},
      {"1000\t-3.00\t-nan", compare, 5},
      {"-1000\t-3.00\t0.00", compare, 5},
      {"0\t-3.00\t0.00", compare, 5},
      {"1000\t-4000\t0.00", reference, 5},  // no power to divide by
      {"1000\t9999\t0.00", reference, 5},   // beyond any power
  };
  for (const Case& c : cases) {
    DataFileLines file;
    file.bands = gridBandLines(0, 5, minusK);
    file.bands.push_back(c.line);
    const auto rest = gridBandLines(5, 55, minusK);
    file.bands.insert(file.bands.end(), rest.begin(), rest.end());
    folder.write("X.OCT", file.text());
    // A reference case leaves the range at 5 bands, so the full grid has to be set up again before
    // the next file is matched.
    spectrum.firstBand = 0;
    buildFrequencyAxis();
    EXPECT_EQ(readFile("X.OCT", c.kind), 0) << c.line;
    if (c.kind == compare)
      EXPECT_EQ(spectrum.compareCount, c.count) << c.line;
    else
      EXPECT_EQ(spectrum.bandCount, c.count) << c.line;
  }
}

TEST_F(SpectrumFileReader, ImpedanceValuesStayInOhmAndLoadingKeepsTheResultType) {
  DataFileLines file;
  file.result = "Result type\tImpedance Spectrum [Ohm]";
  file.columns = "F [Hz]\tImp [Ohm]\tPhase [\xF8]";
  // Both values are exact in binary and in two decimals, so they can be compared with EXPECT_EQ.
  // Read as dB they would come back as 10^0.825 and 10^0.75 instead.
  file.bands = {bandLine(100.0, 8.25), bandLine(200.0, 7.5)};
  folder.write("IMP.OCT", file.text());
  EXPECT_EQ(readFile("IMP.OCT", compare), 0);
  ASSERT_EQ(spectrum.compareCount, 2);
  EXPECT_EQ(spectrum.compareValue[0], 8.25);
  EXPECT_EQ(spectrum.compareValue[1], 7.5);
  EXPECT_EQ(setup.resultType, ResultType::autopower);
}

TEST_F(SpectrumFileReader, LongLinesAreCutNotSplit) {
  DataFileLines file;
  file.title = "Title\t" + std::string(1000, 'T');
  file.bands = gridBandLines(0, 55, minusK);
  folder.write("X.OCT", file.text());
  keys("Z");
  EXPECT_EQ(readFile("X.OCT", compare), 0);
  EXPECT_EQ(fileLabel, "CompFile: X         " + std::string(60, 'T'));
  EXPECT_EQ(spectrum.compareCount, 55);
  expectNextKey('Z');  // the rest of the title was not taken for a header line
}

// The name is filled up with blanks to ten columns so that titles start in the same column. A path
// that is nothing but an extension leaves all ten blank.
TEST_F(SpectrumFileReader, NameFieldIsThePathWithoutItsExtensionInTenColumns) {
  struct Case {
    const char* path;
    std::int16_t kind;
    const char* label;
  } cases[] = {
      {"AB.OCT", compare, "CompFile: AB        T"},
      {"ABCDEFGH.OCT", reference, "RefFile : ABCDEFGH  T"},
      {".OCT", compare, "CompFile:           T"},
  };
  for (const Case& c : cases) {
    DataFileLines file;
    file.title = "Title\tT";
    file.bands = gridBandLines(0, 55, minusK);
    folder.write(c.path, file.text());
    EXPECT_EQ(readFile(c.path, c.kind), 0) << c.path;
    EXPECT_STREQ(fileLabel, c.label);
  }
}

// The word Title must end at a tab, a blank or the end of the line, which is why Titles is refused
// above. These files have no band lines: a compare curve accepts that, a reference does not.
TEST_F(SpectrumFileReader, TitleMayBeEmptyOrFollowABlank) {
  struct Case {
    const char* line;
    const char* label;
  } cases[] = {{"Title", "CompFile: X         "},
               {"Title\t", "CompFile: X         "},
               {"Title Room 2", "CompFile: X         Room 2"}};
  for (const Case& c : cases) {
    DataFileLines file;
    file.title = c.line;
    folder.write("X.OCT", file.text());
    EXPECT_EQ(readFile("X.OCT", compare), 0) << c.line;
    EXPECT_STREQ(fileLabel, c.label);
  }
}

}  // namespace
