// korvan --analyse over sound files made here: the standard's test signals
// through the whole chain (the card, the meter, the log, the table), an
// unreadable file among good ones, and a live measurement with the meter on
// whose KORVAN.LEV matches the --analyse log of the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/scenarios/dos_text_lines.h"
#include "tests/scenarios/korshow_fixture.h"
#include "tests/support/common/calibration_file_text.h"
#include "tests/support/common/file_size_limit.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/wav_bytes.h"

namespace {

using korshow::tabFields;

constexpr int rate = 44100;
constexpr double pi = 3.14159265358979323846;
constexpr double halfScale = -6.0206;  // dB of a sine at half of full scale

// seconds of signal(t), as 32-bit floats (no rounding to 16 bits).
std::string soundFile(double seconds, const std::function<double(double)>& signal,
                      int channels = 1) {
  const auto n = static_cast<std::size_t>(std::llround(seconds * rate));
  std::vector<float> samples;
  for (std::size_t i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c)
      samples.push_back(c == 0 ? static_cast<float>(signal(static_cast<double>(i) / rate)) : 0.0f);
  return floatWavBytes(rate, static_cast<std::uint16_t>(channels), samples);
}

double sine(double hz, double t) {
  return 0.5 * std::sin(2 * pi * hz * t);
}

// A burst or part of a cycle of hz from start (seconds), cycles long.
double burst(double hz, double cycles, double start, double t, double sign = 1) {
  const double into = t - start;
  return into >= 0 && into < cycles / hz ? sign * sine(hz, into) : 0.0;
}

double number(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

// Rows of a .LEV file by column: rows()[r][c], r from 0 (after the header).
std::vector<std::vector<double>> levRows(const std::string& text) {
  const std::vector<std::string> lines = dosTextLines(text);
  std::vector<std::vector<double>> rows;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::vector<double> row;
    for (const std::string& f : tabFields(lines[i])) row.push_back(number(f));
    rows.push_back(row);
  }
  return rows;
}

enum Column { timeColumn, laeq, lceq, lzeq, lafmax, lafmin, lasmax, lcpeak, firstBandColumn };

class KorvanAnalyse : public ::testing::Test {
 protected:
  ProgramResult analyse(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--analyse"};
    all.insert(all.end(), args.begin(), args.end());
    // Nothing of the environment is needed, and nothing of it is used.
    return runProgramIn(folder, KORVAN_BIN, all,
                        {{"KOR_CARD", "sb16 line=sine:100:1"}, {"KOR_KEYS", "e"}});
  }
  WorkFolder folder;
};

// The standard's signals, each in a period of its own; the burst positions
// differ against the 4096-sample blocks (at a block's start, one after it,
// in its middle and across its end).
TEST_F(KorvanAnalyse, TheStandardsSignalsThroughTheWholeChain) {
  const double blockStarts[] = {0, 1, 2047, 4090};
  auto bursts = [&](double t) {
    double x = 0;
    for (int k = 0; k < 4; ++k) {
      // 2 ms of 4 kHz in period 2k + 1 (every other second), at the block position.
      const double block = std::ceil((2 * k + 1.2) * rate / 4096) * 4096;
      x += burst(4000, 8, (block + blockStarts[k]) / rate, t);
    }
    return x;
  };
  folder.write("BURSTS.WAV", soundFile(8, bursts));
  folder.write("PEAKS.WAV", soundFile(4, [](double t) {
                 return burst(500, 0.5, 0.3, t) + burst(500, 0.5, 1.3, t, -1) +
                        burst(8000, 1, 2.3, t);
               }));
  folder.write("INTER.WAV",
               soundFile(10, [](double t) { return t >= 4 && t < 5 ? sine(1000, t) : 0; }));
  folder.write("TONES.WAV", soundFile(8, [](double t) {
                 const double hz[] = {100, 1000, 4000, 10000};
                 return sine(hz[static_cast<int>(t / 2) % 4], t);
               }));
  folder.write("STEREO.WAV", soundFile(
                                 2, [](double t) { return sine(1000, t); }, 2));
  folder.write("BAD.WAV", "RIFF but nothing of a sound file");
  folder.write("with blank.wav", soundFile(1, [](double t) { return sine(1000, t); }));

  const ProgramResult r = analyse({"--period", "1", "BURSTS.WAV", "PEAKS.WAV", "BAD.WAV",
                                   "INTER.WAV", "TONES.WAV", "STEREO.WAV", "with blank.wav"});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("BAD.WAV"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("INTER.WAV"), std::string::npos) << r.err;
  const std::vector<std::string> table = [&] {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(r.out.substr(start, end - start));
    return lines;
  }();
  ASSERT_EQ(table.size(), 7u) << r.out;
  EXPECT_EQ(table[0], "File\tDuration[s]\tLAeq\tLAFmax\tLAFmin\tLCpeak\tLZeq");
  EXPECT_EQ(tabFields(table[1])[0], "BURSTS.WAV");
  EXPECT_EQ(tabFields(table[3])[0], "INTER.WAV");

  // Bursts: LAFmax 18.0 dB below the steady tone (A at 4 kHz: +0.96 dB),
  // wherever the burst is against the blocks; LCpeak 3.1 above the steady C
  // level (C at 4 kHz: -0.83 dB).
  const auto b = levRows(folder.read("BURSTS.LEV"));
  ASSERT_EQ(b.size(), 8u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(b[2 * k + 1][lafmax] - (halfScale + 0.964), -18.03, 0.1) << k;
    EXPECT_NEAR(b[2 * k + 1][lcpeak] - (halfScale - 0.833), 3.10, 0.1) << k;
  }
  // Half cycles of 500 Hz (C: -0.03 dB) at LC + 2.4 dB, one cycle of 8 kHz
  // (C: -3.04 dB) at LC + 3.4 dB.
  const auto p = levRows(folder.read("PEAKS.LEV"));
  ASSERT_EQ(p.size(), 4u);
  EXPECT_NEAR(p[0][lcpeak] - (halfScale - 0.03), 2.33, 0.1);
  EXPECT_NEAR(p[1][lcpeak] - (halfScale - 0.03), 2.33, 0.1);
  EXPECT_NEAR(p[2][lcpeak] - (halfScale - 3.04), 3.45, 0.1);
  // One second of tone in ten: 10.00 dB below the tone; the seconds before
  // and after it hold not a sample of it (the file is measured from its
  // first sample on, to the sample).
  EXPECT_NEAR(number(tabFields(table[3])[2]) - halfScale, -10.0, 0.02);
  const auto i = levRows(folder.read("INTER.LEV"));
  ASSERT_EQ(i.size(), 10u);
  for (int row = 0; row < 4; ++row) EXPECT_LT(i[row][lzeq], -200) << row;
  EXPECT_NEAR(i[4][lzeq], halfScale, 0.01);
  for (int row = 5; row < 10; ++row) EXPECT_LT(i[row][lzeq], -200) << row;
  EXPECT_NEAR(number(tabFields(table[3])[1]), 10.0, 1e-9);
  // Steady tones: A and C weighting in the second of each two seconds.
  const auto t = levRows(folder.read("TONES.LEV"));
  ASSERT_EQ(t.size(), 8u);
  const struct {
    double a, c;
  } weights[] = {{-19.15, -0.30}, {0.0, 0.0}, {0.96, -0.83}, {-2.49, -4.44}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(t[2 * k + 1][laeq] - halfScale, weights[k].a, 0.1) << k;
    EXPECT_NEAR(t[2 * k + 1][lceq] - halfScale, weights[k].c, 0.1) << k;
    EXPECT_NEAR(t[2 * k + 1][lzeq] - halfScale, 0.0, 0.01) << k;
  }
  // The first channel alone, and a name with a blank.
  EXPECT_NEAR(number(tabFields(table[5])[6]), halfScale, 0.01) << table[5];
  EXPECT_EQ(tabFields(table[6])[0], "with blank.wav");
  EXPECT_NEAR(number(tabFields(table[6])[2]), halfScale, 0.02);

  // The average spectrum as File/Save writes it, titled with the file's name.
  const std::vector<std::string> oct = dosTextLines(folder.read("STEREO.OCT"));
  ASSERT_GT(oct.size(), 11u);
  EXPECT_EQ(oct[0], "#This file contains data created by KORVAN.EXE");
  EXPECT_EQ(oct[1], "Title\tSTEREO.WAV");
  bool tone = false;
  for (const std::string& line : oct)
    if (line.rfind("1000\t", 0) == 0)
      tone = std::fabs(number(tabFields(line)[1]) - halfScale) < 0.05;
  EXPECT_TRUE(tone);
  EXPECT_FALSE(folder.exists("BAD.OCT"));
  EXPECT_FALSE(folder.exists("BAD.LEV"));
  EXPECT_FALSE(folder.exists("BLASTER.ENV"));
}

// The log's form: the naming line, the header with the band columns, rows
// of the period asked for, two decimals, and the floor for silence.
TEST_F(KorvanAnalyse, LogRowsOfThePeriodAskedFor) {
  folder.write("QUIET.WAV", soundFile(1.05, [](double) { return 0.0; }));
  const ProgramResult r = analyse({"-b1", "-o3", "-f22", "--period", "0.25", "QUIET.WAV"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> lines = dosTextLines(folder.read("QUIET.LEV"));
  ASSERT_EQ(lines.size(), 2u + 5u);
  EXPECT_EQ(lines[0].find("KORVAN level log\tStart\t"), 0u) << lines[0];
  EXPECT_NE(lines[0].find("\tSample frequency [Hz]\t22050\tBlock size\t1024\tOctave resolution\t1/3"
                          "\tUnit\tdB"),
            std::string::npos)
      << lines[0];
  const std::vector<std::string> header = tabFields(lines[1]);
  EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 8),
            (std::vector<std::string>{"Time[s]", "LAeq", "LCeq", "LZeq", "LAFmax", "LAFmin",
                                      "LASmax", "LCpeak"}));
  EXPECT_NE(std::find(header.begin(), header.end(), "Leq 1000 Hz"), header.end());
  EXPECT_NE(std::find(header.begin(), header.end(), "Leq 39.81 Hz"), header.end());
  const std::vector<std::string> times = {"0.25", "0.50", "0.75", "1.00", "1.05"};
  for (std::size_t row = 0; row < times.size(); ++row) {
    const std::vector<std::string> f = tabFields(lines[2 + row]);
    EXPECT_EQ(f.size(), header.size());
    EXPECT_EQ(f[0], times[row]);
    EXPECT_EQ(f[1], "-280.00");  // silence reads as the floor
  }
}

// With the input calibrated the levels are dBV, and with a microphone's
// sensitivity dB SPL; a sensitivity without a calibration is refused.
TEST_F(KorvanAnalyse, CalibratedLevelsAndSoundPressure) {
  folder.write("A.WAV", soundFile(1, [](double t) { return sine(1000, t); }));
  const ProgramResult uncalibrated = analyse({"--sensitivity", "50", "A.WAV"});
  EXPECT_EQ(uncalibrated.exitCode, 1);
  EXPECT_NE(uncalibrated.err.find("--sensitivity needs the input calibrated"), std::string::npos)
      << uncalibrated.err;
  // 0 dB of the line input is 0.1 V: the tone at half of full scale is
  // -26.02 dBV.
  folder.write("LEVTAB16.CAL", calibrationFileText(2, -62, 1, {}));
  ProgramResult r = analyse({"A.WAV"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NEAR(number(tabFields(r.out.substr(r.out.find("A.WAV")))[2]), halfScale - 20, 0.02);
  EXPECT_NE(folder.read("A.LEV").find("\tUnit\tdBV\r\n"), std::string::npos);
  // 50 mV/Pa make 1 V 20 Pa, 120 dB SPL; 0.5 mV/Pa 2000 Pa, 160 dB SPL.
  for (const auto& [sensitivity, spl] : {std::pair{"50", 120.0}, std::pair{"0.5", 160.0}}) {
    r = analyse({"--sensitivity", sensitivity, "A.WAV"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NEAR(number(tabFields(r.out.substr(r.out.find("A.WAV")))[2]), halfScale - 20 + spl, 0.02)
        << sensitivity;
    EXPECT_NE(folder.read("A.LEV").find("\tUnit\tdB SPL\r\n"), std::string::npos) << sensitivity;
  }
}

// A log that cannot be written whole (its header or a row beyond the disk's
// room) is named and fails the file, the log of before stays as it was and
// no spectrum file is written for it.
TEST_F(KorvanAnalyse, LogThatCannotBeWrittenKeepsTheOldOne) {
  folder.write("A.WAV", soundFile(3, [](double t) { return sine(1000, t); }));
  for (const rlim_t room : {rlim_t{64}, rlim_t{1500}}) {
    folder.write("A.LEV", "the log of before");
    const ProgramResult r = [&] {
      const FileSizeLimit limit(room);
      return analyse({"--period", "0.5", "A.WAV"});
    }();
    EXPECT_EQ(r.exitCode, 1) << room;
    EXPECT_NE(r.err.find("A.WAV: A.LEV cannot be written"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("A.WAV"), std::string::npos) << r.out;
    EXPECT_EQ(folder.read("A.LEV"), "the log of before") << room;
    EXPECT_FALSE(folder.exists("A.OCT")) << room;
  }
}

TEST_F(KorvanAnalyse, BadArgumentsAreRefused) {
  folder.write("A.WAV", soundFile(0.5, [](double t) { return sine(1000, t); }));
  for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                               {"--period", "0.05", "A.WAV"},
                                               {"--period"},
                                               {"--sensitivity", "0", "A.WAV"},
                                               {"--sensitivity", "5e-7", "A.WAV"},
                                               {"-s1000", "A.WAV"}}) {
    const ProgramResult r = analyse(args);
    EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(r.err.find("korvan --analyse"), std::string::npos);
  }
}

// A file shorter than one block: its spectrum is that of the one block,
// which holds the file looped (50 whole cycles, so the loop is seamless),
// and its duration is its own.
TEST_F(KorvanAnalyse, FileShorterThanABlockHasTheSpectrumOfItsLoop) {
  folder.write("SHORT.WAV", soundFile(0.05, [](double t) { return sine(1000, t); }));
  const ProgramResult r = analyse({"-o3", "SHORT.WAV"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string row = r.out.substr(r.out.find("SHORT.WAV"));
  EXPECT_NEAR(number(tabFields(row)[1]), 0.05, 1e-9) << row;
  bool tone = false;
  for (const std::string& line : dosTextLines(folder.read("SHORT.OCT")))
    if (line.rfind("1000\t", 0) == 0)
      tone = std::fabs(number(tabFields(line)[1]) - halfScale) < 0.1;
  EXPECT_TRUE(tone) << folder.read("SHORT.OCT");
}

// The forms the arguments may take: the shortest period, a DOS option with
// a slash and a capital, and after "--" a name that looks like an option.
TEST_F(KorvanAnalyse, ArgumentFormsThatAreTaken) {
  const struct {
    std::vector<std::string> args;
    const char* log;
    const char* inHead;    // in the naming line
    const char* firstRow;  // time of the first row
  } cases[] = {
      {{"--period", "0.1", "A.WAV"}, "A.LEV", "Octave resolution\t1/6", "0.10"},
      {{"/O3", "A.WAV"}, "A.LEV", "Octave resolution\t1/3", "0.50"},
      {{"-o3", "--", "-A.WAV"}, "-A.LEV", "Octave resolution\t1/3", "0.50"},
  };
  folder.write("A.WAV", soundFile(0.5, [](double t) { return sine(1000, t); }));
  folder.write("-A.WAV", folder.read("A.WAV"));
  for (const auto& c : cases) {
    std::filesystem::remove(folder / c.log);
    const ProgramResult r = analyse(c.args);
    ASSERT_EQ(r.exitCode, 0) << c.args[0] << ": " << r.err;
    const std::vector<std::string> lines = dosTextLines(folder.read(c.log));
    ASSERT_GT(lines.size(), 2u) << c.args[0];
    EXPECT_NE(lines[0].find(c.inHead), std::string::npos) << c.args[0] << ": " << lines[0];
    EXPECT_EQ(tabFields(lines[2])[0], c.firstRow) << c.args[0];
  }
}

}  // namespace
