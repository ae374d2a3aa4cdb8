// KORSHOW's sound-pressure view: a file measured by a calibrated KORVAN
// shown in dB SPL for a microphone sensitivity typed in or taken from a
// recording of a 94 dB calibrator, kept in KORSHOW.DEF for the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/scenarios/korshow_fixture.h"

namespace {

class KorshowSoundPressure : public korshow::Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    // A 0.1 V sine measured after calibration, and an uncalibrated tone.
    measureCalibrated("CAL.OCT", "sine:1000:0.1", "Calibrated");
    measure("K1K.OCT", "sine:1000:0.3", "Uncalibrated");
  }
  const std::vector<std::string> files{"CAL.OCT", "K1K.OCT"};
};

TEST_F(KorshowSoundPressure, CalibratedFileInDbSplForTheSensitivityTyped) {
  ASSERT_NE(folder.read("CAL.OCT").find("Calibrated input\tYes\t0.7071\r\n"), std::string::npos);
  const ProgramResult result =
      show(files, "xplain{ENTER}p10{ENTER}{SNAP:spl.png}xspl{ENTER}pxoff{ENTER}pxagain{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table plain = table("PLAIN.TXT"), spl = table("SPL.TXT");
  EXPECT_EQ(plain.value("1000.00", 0), -20.0);
  // 0.1 V at 10 mV/Pa: 10 Pa, 113.98 dB re 20 µPa.
  EXPECT_EQ(spl.value("1000.00", 0), 113.98);
  EXPECT_EQ(spl.view, "No weighting (Z), dB SPL at 10.00 mV/Pa");
  // The uncalibrated file stays in dB.
  for (const auto& row : plain.rows) EXPECT_EQ(spl.value(row[0], 1), plain.value(row[0], 1));
  EXPECT_EQ(folder.read("OFF.TXT"), folder.read("PLAIN.TXT"));
  // Once known, the sensitivity is not asked for again.
  EXPECT_EQ(folder.read("AGAIN.TXT"), folder.read("SPL.TXT"));
  EXPECT_EQ(folder.read("KORSHOW.DEF"), "MicSensitivity[mV/Pa]=10.0000\r\n");

  const PngImage image = snapshot("spl.png");
  const std::string calibrated = panelText(image, korshow::legendX, korshow::legendRow(0), 77);
  const std::string uncalibrated = panelText(image, korshow::legendX, korshow::legendRow(1), 77);
  EXPECT_NE(calibrated.find(" dBV 114.0 dB SPL"), std::string::npos) << calibrated;
  EXPECT_NE(uncalibrated.find(" dB  -7.4 dB no SPL"), std::string::npos) << uncalibrated;
  EXPECT_EQ(panelText(image, 45, 32, 8), "[dB SPL]");
}

// The sensitivity kept is offered at the next start: RETURN takes it.
TEST_F(KorshowSoundPressure, KeptSensitivityIsOfferedAtTheNextStart) {
  folder.write("KORSHOW.DEF", "MicSensitivity[mV/Pa]=50.0000\r\n");
  const ProgramResult result = show(files, "p{SNAP:ask.png}{ENTER}xkept{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // 0.1 V at 50 mV/Pa: 2 Pa, 100.00 dB.
  EXPECT_EQ(table("KEPT.TXT").value("1000.00", 0), 100.0);
  EXPECT_TRUE(
      commandLineShows(snapshot("ask.png"), "Microphone sensitivity [mV/Pa] (<RETURN>: 50.00):"));
  EXPECT_EQ(folder.read("KORSHOW.DEF"), "MicSensitivity[mV/Pa]=50.0000\r\n");
}

// A sensitivity entry left with Escape changes nothing: neither the view
// nor the sensitivity kept.
TEST_F(KorshowSoundPressure, AnEntryLeftWithEscapeChangesNothing) {
  folder.write("KORSHOW.DEF", "MicSensitivity[mV/Pa]=50.0000\r\n");
  const ProgramResult result = show(files, "p25{ESC}xleft{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table left = table("LEFT.TXT");
  EXPECT_EQ(left.value("1000.00", 0), -20.0);
  EXPECT_EQ(left.view, "No weighting (Z)");
  EXPECT_EQ(folder.read("KORSHOW.DEF"), "MicSensitivity[mV/Pa]=50.0000\r\n");
}

// A sensitivity outside 0.01 to 100000 mV/Pa is asked for again, the text
// typed kept in the field.
TEST_F(KorshowSoundPressure, SensitivitiesOutsideTheRangeAreAskedForAgain) {
  for (const std::string typed : {"0", "0.009", "200000"}) {
    std::string erase;
    for (std::size_t n = 0; n < typed.size(); ++n) erase += "{BS}";
    const ProgramResult result =
        show(files, "p" + typed + "{ENTER}" + erase + "10{ENTER}xspl{ENTER}e");
    ASSERT_EQ(result.exitCode, 0) << typed << ": " << result.err;
    EXPECT_EQ(table("SPL.TXT").value("1000.00", 0), 113.98) << typed;
    EXPECT_EQ(folder.read("KORSHOW.DEF"), "MicSensitivity[mV/Pa]=10.0000\r\n") << typed;
    for (const char* name : {"KORSHOW.DEF", "SPL.TXT"}) std::remove((folder.path() / name).c_str());
  }
}

// KORSHOW.DEF is found whatever its case, and kept under the name it has.
TEST_F(KorshowSoundPressure, KeptSettingsAreFoundAndKeptWhateverTheirCase) {
  folder.write("korshow.def", "MicSensitivity[mV/Pa]=50.0000\r\n");
  const ProgramResult result = show(files, "p{ENTER}xkept{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(table("KEPT.TXT").value("1000.00", 0), 100.0);
  EXPECT_FALSE(folder.exists("KORSHOW.DEF"));
  EXPECT_EQ(folder.read("korshow.def"), "MicSensitivity[mV/Pa]=50.0000\r\n");
}

// The cursor's curve as a 94 dB calibrator: its loudest band, -20.00 dBV,
// gives 99.77 mV/Pa and then reads 94.00 dB SPL. An uncalibrated curve
// cannot serve and changes nothing.
TEST_F(KorshowSoundPressure, CalibratorRecordingGivesTheSensitivity) {
  const ProgramResult result =
      show(files, "{TAB}c{SNAP:refused.png}xnone{ENTER}{TAB}cxcalib{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(commandLineShows(snapshot("refused.png"),
                               "File K1K.OCT is not calibrated in dBV: no calibrator."));
  EXPECT_EQ(table("NONE.TXT").value("1000.00", 0), -20.0);
  EXPECT_EQ(table("CALIB.TXT").value("1000.00", 0), 94.0);
  EXPECT_EQ(folder.read("KORSHOW.DEF"), "MicSensitivity[mV/Pa]=99.7700\r\n");
  // The loudest band wherever it lies in the file.
  for (int loudest = 0; loudest < 3; ++loudest) {
    std::vector<std::string> lines;
    for (const char* frequency : {"1000", "1258.9", "1584.9"})
      lines.push_back(std::string(frequency) +
                      (lines.size() == std::size_t(loudest) ? "\t-20.00" : "\t-60.00") + "\t0.00");
    std::string file = korshow::autopowerFile("Calibrator", "1/3", lines);
    file.replace(file.find("Calibrated input\tNo"), 19, "Calibrated input\tYes");
    folder.write("BAND.OCT", file);
    ASSERT_EQ(show({"BAND.OCT"}, "c{SNAP:band.png}e").exitCode, 0);
    EXPECT_TRUE(commandLineShows(snapshot("band.png"), "Sensitivity from BAND.OCT: 99.77 mV/Pa"))
        << loudest;
  }
}

// The y axis names what it shows: volts, weighting, sound pressure, the
// file the difference is taken to; the readout moves right of a long unit.
TEST_F(KorshowSoundPressure, AxisUnitNamesTheView) {
  const ProgramResult result = show(
      files, "{SNAP:v.png}w{SNAP:a.png}p10{ENTER}{SNAP:spla.png}w{SNAP:splc.png}d{SNAP:diff.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  struct Case {
    const char* snapshot;
    std::string unit;
  };
  const Case cases[] = {{"v.png", "[dBV]"},
                        {"a.png", "[dBV(A)]"},
                        {"spla.png", "[dB SPL(A)]"},
                        {"splc.png", "[dB SPL(C)]"},
                        {"diff.png", "[dB re CAL.OCT]"}};
  for (const Case& test : cases) {
    const PngImage image = snapshot(test.snapshot);
    const int width = static_cast<int>(test.unit.size()) + 1;
    EXPECT_EQ(panelText(image, 45, 32, width), test.unit + " ") << test.snapshot;
    // The readout's frequency begins after the unit (at x 117 at least).
    const int readoutX = std::max(117, 45 + 8 * width);
    EXPECT_NE(readScreenText(readoutX, 32, 11,
                             [&](int x, int y) { return image.at(x, y) != paletteColor(0); })
                  .find(" Hz:"),
              std::string::npos)
        << test.snapshot;
  }
}

// A legend title takes the room up to the setup fields, which end at the
// right edge; only a title longer than that room is cut.
TEST_F(KorshowSoundPressure, LegendTitlesUseTheRowsRoom) {
  measure("LONG.OCT", "noise:pink:0.05", "Live: pink noise 0.05 V at the listening seat, left");
  const ProgramResult result = show({"LONG.OCT", "K1K.OCT"}, "{SNAP:legend.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const PngImage image = snapshot("legend.png");
  const std::string row = panelText(image, korshow::legendX, korshow::legendRow(0), 77);
  EXPECT_EQ(row.substr(0, 14), ">LONG.OCT     ") << row;
  // 77 characters: 14 for the name, the setup's 38, one blank between.
  EXPECT_EQ(row.substr(14, 24), "Live: pink noise 0.05 V ") << row;
  EXPECT_EQ(row.substr(77 - 38, 29), "44100  4096 1/6  Hanning  dB ") << row;
  const std::string second = panelText(image, korshow::legendX, korshow::legendRow(1), 77);
  EXPECT_EQ(second.substr(14, 25), "Uncalibrated             ") << second;
}

}  // namespace
