// KORVAN's impedance mode as the user runs it with option i: the spectrum
// across Rref, then across Zx, |Zx| in Ohm, the impedance file, and the
// Repeat/End question. On the emulated card both measurements read the same
// jack, so Zx shows as equal to Rref.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "tests/scenarios/dos_text_lines.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/wav_bytes.h"
#include "tests/support/platform/screen_text.h"

namespace {

// Prompts 1 to 4, the level adjuster (one step down) and the averages
// adjuster, the two prompts before the Rref measurement; after it (the wait
// keeps the keys from the measurement, which drops them) prompts 6 and 7
// and the start of the Zx measurement.
const std::string throughBothMeasurements =
    "{SNAP:p1.png}{ENTER}{SNAP:p2.png}{ENTER}{SNAP:p3.png}{ENTER}{SNAP:p4.png}{ENTER}"
    "{SNAP:level.png}-{ENTER}{SNAP:averages.png}{ENTER}{SNAP:p5.png}{ENTER}{SNAP:start1.png}"
    "{ENTER}{SNAP:m1.png}{WAIT:2000}{SNAP:p6.png}{ENTER}{SNAP:p7.png}{ENTER}{SNAP:start2.png}"
    "{ENTER}{SNAP:m2.png}{WAIT:2000}{SNAP:rref.png}";

class KorvanImpedance : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    // The user's setup, unlike the mode's.
    folder.write("KORVAN.DEF",
                 "InputType=Mic\r\nInputLevel=-10\r\nAverageType=Continous\r\nMaxAverages=2\r\n"
                 "Y-AxisType=Linear\r\nY-MaxValue=500\r\nY-MinValue=0\r\n");
  }
  // Intro and info box, then keys, then the main menu's Exit without saving.
  ProgramResult run(const std::string& card, const std::string& keys) {
    return runProgramIn(folder, KORVAN_BIN, {"-i"},
                        {{"KOR_KEYS", "  " + keys + "{SNAP:after.png}en"}, {"KOR_CARD", card}});
  }
  PngImage snapshot(const std::string& name) const { return korvanSnapshot(folder, name); }
  // The Input, File, Meas/Avg and Y-scale columns, both rows each, and the unit.
  static std::string status(const PngImage& image) {
    std::string text;
    for (int x : {80, 160, 240, 320}) {
      for (int y : {447, 463}) text += panelText(image, x, y, 9) + "|";
    }
    return text + panelText(image, 45, 32, 5);
  }
  void expectSetupOfBefore(const PngImage& image) const {
    EXPECT_EQ(status(image),
              "Mic      |-10 dB   |         |         |Continous| 0 of  2 |"
              "linear   |  0/500  |[%]  ");
    EXPECT_TRUE(
        commandLineShows(image, "Select topic by pressing underlined character (info with '?')"));
  }
  WorkFolder folder;
};

TEST_F(KorvanImpedance, GuidesThroughBothMeasurementsAndSavesTheImpedance) {
  const ProgramResult result =
      run("sb16", throughBothMeasurements + "100{ENTER}{SNAP:save.png}y{SNAP:name.png}imp{ENTER}" +
                      "{SNAP:title.png}Zx = Rref{ENTER}{SNAP:question.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const std::pair<const char*, const char*> prompts[] = {
      {"p1.png", "1. Connect Zx in series with Rref. Continue with <RETURN>"},
      {"p2.png", "2. Connect Zx+Rref to amplifier (Rref to amplifier ground) <RETURN>"},
      {"p3.png", "3. Feed noise signal with realistic level into circuit <RETURN>"},
      {"p4.png", "4. Connect left line input to Rref (ground to ground!) <RETURN>"},
      {"level.png", "Change input level with <+> or <-> (exit with <RETURN>)"},
      {"averages.png", "Change number of averages with <+> or <-> (exit with <RETURN>)"},
      {"p5.png", "Don't change amplifier setting during impedance measurement! <RETURN>"},
      {"start1.png", "Start measuring voltage across Rref with <RETURN>"},
      {"p6.png", "6. Exchange Zx and Rref (Zx connected to ground) <RETURN>"},
      {"p7.png", "7. Connect left line input to Zx (ground to ground!) <RETURN>"},
      {"start2.png", "Start measuring voltage across Zx with <RETURN>"},
      {"m1.png", "Measuring voltage across Rref (break with <ESC>)"},
      {"m2.png", "Measuring voltage across Zx (break with <ESC>)"},
      {"rref.png", "8. Input value of Rref [Ohm] = "},
      {"save.png", "Save impedance measurement result [Y,N]?"},
      {"name.png", "Please input filename without extension (max. 8 characters):"},
      {"title.png", "Title:"},
      {"question.png", "<R>epeat or <E>nd impedance measurement mode [R,E]?"},
  };
  for (auto [name, prompt] : prompts) EXPECT_TRUE(commandLineShows(snapshot(name), prompt)) << name;

  // The Rref measurement on -100..0 dB at the line input; the Zx
  // measurement against the Rref spectrum on -20..+20 dB; |Zx| linear in Ohm.
  EXPECT_EQ(status(snapshot("start1.png")),
            "Line     | -2 dB   |         |         |Single   |"
            " 0 of  2 |log.[dB] |-100/  0 |[dB] ");
  EXPECT_EQ(status(snapshot("start2.png")),
            "Line     | -2 dB   |Reference|DidevaDo |Single   |"
            " 0 of  2 |log.[dB] |-20/ 20  |[dB] ");
  // The count followed the Zx measurement's blocks.
  EXPECT_EQ(status(snapshot("rref.png")),
            "Line     | -2 dB   |Reference|DidevaDo |Single   |"
            " 2 of  2 |log.[dB] |-20/ 20  |[dB] ");
  EXPECT_EQ(status(snapshot("save.png")),
            "Line     | -2 dB   |Reference|DidevaDo |Single   |"
            " 0 of  2 |linear   |  0/ 50  |[Ohm]");

  const std::vector<std::string> lines = dosTextLines(folder.read("IMP.OCT"));
  ASSERT_GT(lines.size(), 11u) << folder.read("IMP.OCT");
  const std::vector<std::string> header = {
      "#This file contains data created by KORVAN.EXE",
      "Title\tZx = Rref",
      "Sample frequency [Hz]\t44100",
      "Block size\t 4096",
      "Time window\tHanning",
      "Result type\tImpedance Spectrum [Ohm]",
      "Octave resolution\t1/6",
      "Signal input\tLine\t-2 [dB]",
      "Calibrated input\tNo\t1.0000",
      "Reference Spectrum\tYes\tDidevaDo",
      "F [Hz]\tImp [Ohm]\tPhase [\xF8]",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11), header);
  // Equal spectra across Zx and Rref: Rref in every band.
  EXPECT_EQ(lines.size(), 11u + 55);
  for (std::size_t i = 11; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(lines[i].find('\t')), "\t100.00\t0.00") << lines[i];
  }
  expectSetupOfBefore(snapshot("after.png"));
}

// A tone across both: its band gives Rref, whatever else the bands hold.
TEST_F(KorvanImpedance, ToneBandShowsRref) {
  const ProgramResult result =
      run("sb16 line=sine:1000:0.3", throughBothMeasurements + "47.5{ENTER}yTONE{ENTER}{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = dosTextLines(folder.read("TONE.OCT"));
  ASSERT_EQ(lines.size(), 11u + 55);
  EXPECT_EQ(lines[1], "Title\t");
  int found = 0;
  for (const std::string& line : lines) found += line == "1000\t47.50\t0.00";
  EXPECT_EQ(found, 1);
}

TEST_F(KorvanImpedance, NoSaveGoesStraightToTheQuestion) {
  const ProgramResult result =
      run("sb16", throughBothMeasurements + "100{ENTER}n{SNAP:question.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(commandLineShows(snapshot("question.png"),
                               "<R>epeat or <E>nd impedance measurement mode [R,E]?"));
  expectSetupOfBefore(snapshot("after.png"));
}

// An existing file and n: nothing saved, the question follows.
TEST_F(KorvanImpedance, DecliningTheOverwriteSavesNothing) {
  folder.write("IMP.OCT", "old\r\n");
  const ProgramResult result =
      run("sb16", throughBothMeasurements +
                      "100{ENTER}yIMP{ENTER}{SNAP:overwrite.png}n{SNAP:question.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(folder.read("IMP.OCT"), "old\r\n");
  EXPECT_TRUE(
      commandLineShows(snapshot("overwrite.png"), "File IMP.OCT already exists! Overwrite [Y/N]?"));
  EXPECT_TRUE(commandLineShows(snapshot("question.png"),
                               "<R>epeat or <E>nd impedance measurement mode [R,E]?"));
}

// ESC during the Rref measurement: End puts the setup of before back;
// Repeat starts again at prompt 1 and the setup of before still comes back
// at the End that follows.
TEST_F(KorvanImpedance, EscapeLeadsToRepeatOrEnd) {
  folder.write("KORVAN.DEF",
               "InputType=Mic\r\nInputLevel=-10\r\nAverageType=Continous\r\nMaxAverages=64\r\n"
               "Y-AxisType=Linear\r\nY-MaxValue=500\r\nY-MinValue=0\r\n");
  const std::string untilEscape =
      "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{WAIT:500}{ESC}";
  ProgramResult result = run("sb16", untilEscape + "{SNAP:question.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(commandLineShows(snapshot("question.png"),
                               "<R>epeat or <E>nd impedance measurement mode [R,E]?"));
  EXPECT_EQ(status(snapshot("after.png")),
            "Mic      |-10 dB   |         |         |Continous|"
            " 0 of 64 |linear   |  0/500  |[%]  ");

  result = run("sb16", untilEscape + "r{SNAP:again.png}" + untilEscape + "e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(commandLineShows(snapshot("again.png"),
                               "1. Connect Zx in series with Rref. Continue with <RETURN>"));
  EXPECT_EQ(status(snapshot("again.png")),
            "Line     |  0 dB   |         |         |Single   |"
            " 0 of 64 |log.[dB] |-100/  0 |[dB] ");
  EXPECT_EQ(status(snapshot("after.png")),
            "Mic      |-10 dB   |         |         |Continous|"
            " 0 of 64 |linear   |  0/500  |[%]  ");
}

// Twice the line input's full scale: the meter sees the overload during the
// prompts, and RETURN on the message sends the user back to prompt 4. There
// the level goes down 8 dB, and the measurement goes through.
TEST_F(KorvanImpedance, OverloadSendsTheUserBackToTheLevel) {
  const ProgramResult result = run(
      "sb16 line=square:1000:1.2",
      "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{WAIT:2000}{ENTER}{ENTER}{ENTER}"
      "{SNAP:overload.png}{ENTER}{SNAP:back.png}{ENTER}----{ENTER}{ENTER}{ENTER}{ENTER}"
      "{WAIT:2000}{ENTER}{ENTER}{ENTER}{WAIT:2000}{SNAP:rref.png}100{ENTER}n{SNAP:question.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(
      commandLineShows(snapshot("overload.png"), "Input OVERLOADED! Go back to step 4 <RETURN>"));
  EXPECT_TRUE(commandLineShows(snapshot("back.png"),
                               "4. Connect left line input to Rref (ground to ground!) <RETURN>"));
  EXPECT_TRUE(commandLineShows(snapshot("rref.png"), "8. Input value of Rref [Ohm] = "));
  EXPECT_EQ(panelText(snapshot("rref.png"), 80, 463, 8), " -8 dB  ");
}

// Options c and i together: calibration first, then the impedance mode on
// the calibrated input, where the volts of the setting cancel out.
TEST_F(KorvanImpedance, RunsAfterCalibrationOnTheCalibratedInput) {
  folder.write("KORVAN.DEF", "MaxAverages=2\r\n");
  const std::string calibration =
      "{ENTER}{ENTER}0.0566{ENTER}{ENTER}{ENTER}{ENTER}0.0018{ENTER}{ENTER}";
  const ProgramResult result =
      runProgramIn(folder, KORVAN_BIN, {"-c", "-i"},
                   {{"KOR_KEYS", "   " + calibration + throughBothMeasurements +
                                     "100{ENTER}yCAL{ENTER}{ENTER}e" + "{SNAP:after.png}en"},
                    {"KOR_CARD", "sb16 line=lineout mic=lineout"}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  ASSERT_TRUE(folder.exists("LEVTAB16.CAL"));
  const std::vector<std::string> lines = dosTextLines(folder.read("CAL.OCT"));
  ASSERT_EQ(lines.size(), 11u + 55);
  // The volts of the -2 dB line row of the new file.
  const std::string row = dosTextLines(folder.read("LEVTAB16.CAL"))[7];
  ASSERT_EQ(row.substr(0, 3), "-2\t");
  EXPECT_EQ(lines[8], "Calibrated input\tYes\t" + row.substr(row.rfind('\t') + 1));
  for (std::size_t i = 11; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].substr(lines[i].find('\t')), "\t100.00\t0.00") << lines[i];
  }
  EXPECT_EQ(panelText(snapshot("after.png"), 45, 32, 5), "[dBV]");
}

// A mono 16-bit sound file at 44100 Hz: a full-scale 1000 Hz square wave for
// loudSeconds, then silence for quietSeconds.
std::string loudThenQuietWave(int loudSeconds, int quietSeconds) {
  const std::uint32_t samples = 44100u * (loudSeconds + quietSeconds);
  std::string bytes;
  auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes += "RIFF";
  put(36 + 2 * samples, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(44100, 4);
  put(2 * 44100, 4);
  put(2, 2);
  put(16, 2);
  bytes += "data";
  put(2 * samples, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const bool loud = i < 44100u * loudSeconds;
    const std::int16_t value = !loud ? 0 : (i % 44 < 22 ? 32767 : -32768);
    put(static_cast<std::uint16_t>(value), 2);
  }
  return bytes;
}

// The overload seen before the Zx measurement is gone when RETURN answers
// the message: the Zx measurement starts without going back.
TEST_F(KorvanImpedance, OverloadGoneAtTheMessageLetsTheMeasurementStart) {
  folder.write("signal.wav", loudThenQuietWave(10, 14));
  const std::string card = "sb16 line=file:" + (folder.path() / "signal.wav").string();
  const ProgramResult result =
      run(card,
          "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{WAIT:2000}{ENTER}{ENTER}{ENTER}"
          "{SNAP:overload.png}{WAIT:15000}{ENTER}{WAIT:2000}{SNAP:rref.png}100{ENTER}ne");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(
      commandLineShows(snapshot("overload.png"), "Input OVERLOADED! Go back to step 4 <RETURN>"));
  EXPECT_TRUE(commandLineShows(snapshot("rref.png"), "8. Input value of Rref [Ohm] = "));
}

// Rref measured while the input is silent, Zx once noise arrives (a sound
// file of a second of silence, then noise): the impedance over the silent
// reference is written as the largest impedance, a finite number, and the
// suite reads the file back (KORSHOW shows it and writes its table).
TEST_F(KorvanImpedance, SilentReferenceIsWrittenAsTheLargestImpedance) {
  std::vector<std::int16_t> samples(44100, 0);
  std::uint32_t noise = 12345;
  for (int i = 0; i < 10 * 44100; ++i) {
    noise = noise * 1103515245u + 12345u;
    samples.push_back(static_cast<std::int16_t>(static_cast<int>(noise >> 16 & 0x3FFF) - 0x2000));
  }
  folder.write("quiet-then-noise.wav", wavBytes(44100, 1, samples));
  folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=2\r\n");
  const ProgramResult result = runProgramIn(
      folder, KORVAN_BIN, {"-i"},
      {{"KOR_KEYS",
        "  {ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{WAIT:2000}{ENTER}{ENTER}{ENTER}"
        "{WAIT:2000}100{ENTER}yimp{ENTER}{ENTER}een"},
       {"KOR_CARD", "sb16 line=file:" + (folder.path() / "quiet-then-noise.wav").string()}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = dosTextLines(folder.read("IMP.OCT"));
  ASSERT_GT(lines.size(), 11u);
  int largest = 0;
  for (std::size_t i = 11; i < lines.size(); ++i) {
    double frequency = 0.0, ohm = 0.0;
    ASSERT_EQ(std::sscanf(lines[i].c_str(), "%lf\t%lf", &frequency, &ohm), 2) << lines[i];
    EXPECT_TRUE(std::isfinite(ohm) && ohm > 0.0 && ohm <= 999999.99) << lines[i];
    if (lines[i].find("\t999999.99\t") != std::string::npos) ++largest;
  }
  EXPECT_GT(largest, 0) << folder.read("IMP.OCT");

  const ProgramResult shown =
      runProgramIn(folder, KORSHOW_BIN, {"IMP.OCT"}, {{"KOR_KEYS", "xtab{ENTER}e"}});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.err.find("Left out"), std::string::npos) << shown.err;
  const std::vector<std::string> table = dosTextLines(folder.read("TAB.TXT"));
  ASSERT_EQ(table.size(), lines.size() - 11 + 2);
  for (std::size_t i = 2; i < table.size(); ++i) {
    double frequency = 0.0, ohm = 0.0;
    EXPECT_EQ(std::sscanf(table[i].c_str(), "%lf\t%lf", &frequency, &ohm), 2) << table[i];
    EXPECT_TRUE(std::isfinite(ohm)) << table[i];
  }
}

}  // namespace
