#pragma once
// Spectrum files measured by KORVAN, picked by KORPICK and shown by KORSHOW
// through the disp.bat KORPICK writes, for KORSHOW's scenario tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/scenarios/dos_text_lines.h"
#include "tests/scenarios/korpick_fixture.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"

namespace korshow {

// The three tones of the comparison: file, jack source and the band centre
// of the 1/6-octave grid that holds the tone.
struct Tone {
  const char* name;
  const char* source;
  double band;
};
constexpr Tone tones[] = {{"K1K.OCT", "sine:1000:0.3", 1000.0},
                          {"K100.OCT", "sine:100:0.1", 100.0},
                          {"K5K.OCT", "sine:5000:0.03", 5011.87}};
constexpr int toneColors[] = {14, 11, 13};

// A table read back: the header line, the view line and the band lines, each
// split at its TABs.
struct Table {
  std::vector<std::string> header;
  std::string view;
  std::vector<std::vector<std::string>> rows;
  // The value column of file f in the row of frequency text (as written),
  // NAN where it is empty or there is no such row.
  double value(const std::string& frequency, int f) const {
    for (const auto& row : rows) {
      if (row[0] == frequency)
        return row.size() > std::size_t(f + 1) && !row[f + 1].empty()
                   ? std::strtod(row[f + 1].c_str(), nullptr)
                   : NAN;
    }
    ADD_FAILURE() << "no row " << frequency;
    return NAN;
  }
};

inline std::vector<std::string> tabFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

inline Table tableOf(const std::string& text) {
  Table table;
  const std::vector<std::string> lines = dosTextLines(text);
  if (lines.size() < 2) {
    ADD_FAILURE() << "no table: " << text;
    return table;
  }
  table.header = tabFields(lines[0]);
  table.view = lines[1];
  for (std::size_t n = 2; n < lines.size(); ++n) table.rows.push_back(tabFields(lines[n]));
  return table;
}

// The band lines of an .OCT file: frequency text and value text.
inline std::vector<std::vector<std::string>> bandLinesOf(const std::string& text) {
  std::vector<std::vector<std::string>> bands;
  const std::vector<std::string> lines = dosTextLines(text);
  for (std::size_t n = 11; n < lines.size(); ++n) bands.push_back(tabFields(lines[n]));
  return bands;
}

// An autopower file at 44100 Hz, 4096 samples, Hanning, uncalibrated, of
// resolution ("1/6") with band lines of frequency, dB and phase.
inline std::string autopowerFile(const std::string& title, const std::string& resolution,
                                 const std::vector<std::string>& lines) {
  std::string text = std::string(korpick::header) + "\r\nTitle\t" + title +
                     "\r\nSample frequency [Hz]\t44100\r\nBlock size\t 4096\r\n"
                     "Time window\tHanning\r\nResult type\tAutopower Spectrum [dB]\r\n"
                     "Octave resolution\t" +
                     resolution +
                     "\r\nSignal input\tLine\t0 [dB]\r\n"
                     "Calibrated input\tNo\t1.0000\r\nReference Spectrum\tNo\tNONE.OCT\r\n"
                     "F [Hz]\tAmpl [dB]\tPhase [\xF8]\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// An impedance file as KORVAN's impedance mode writes it.
inline std::string impedanceFile(const std::string& title) {
  std::string text = std::string(korpick::header) + "\r\nTitle\t" + title +
                     "\r\nSample frequency [Hz]\t44100\r\nBlock size\t 4096\r\n"
                     "Time window\tHanning\r\nResult type\tImpedance Spectrum [Ohm]\r\n"
                     "Octave resolution\t1/6\r\nSignal input\tLine\t0 [dB]\r\n"
                     "Calibrated input\tNo\t1.0000\r\nReference Spectrum\tYes\tIMPREF\r\n"
                     "F [Hz]\tImp [Ohm]\tPhase [\xF8]\r\n";
  for (const char* line : {"100.0\t8.20\t0.00", "1000\t9.50\t0.00", "10000\t30.00\t0.00"})
    text += std::string(line) + "\r\n";
  return text;
}

// A calibration file whose 0 dB is 0.7071 V at every line level: a line
// sine of V volts then reads 20·log10(V) dBV.
inline std::string calibrationFile() {
  std::string text =
      "#This file contains the calibration values for\r\n"
      "#all mixer settings in 16-bit sampling mode\r\nInput=Line\r\n"
      "1000 Hz reference signal level [V]=0.9000\r\n"
      "Maximum Amplitude at frequency [Hz]=1001.294\r\n"
      "Setting [dB]\tMeasured [dB]\t0 dB equals [V]\r\n";
  for (int s = 0; s >= -62; s -= 2) {
    char row[64];
    std::snprintf(row, sizeof row, "%d\t%4.2f\t%6.4f\r\n", s, -3.0 + s,
                  0.7071 * std::pow(10.0, -s / 20.0));
    text += row;
  }
  return text;
}

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=2\r\n");
  }

  // KORVAN (with options) measures source at the line input and saves it as
  // name.
  void measure(const std::string& name, const std::string& source, const std::string& title,
               const std::vector<std::string>& options = {}) {
    const std::string base = name.substr(0, name.find('.'));
    const ProgramResult result =
        runProgramIn(folder, KORVAN_BIN, options,
                     {{"KOR_KEYS", " s{WAIT:1000}fs" + base + "{ENTER}" + title + "{ENTER}en"},
                      {"KOR_CARD", "sb16 line=" + source}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(folder.exists(name));
  }

  // The same measured by KORVAN calibrated so that 0 dB is 0.7071 V: the file
  // is in dBV. The calibration file goes again.
  void measureCalibrated(const std::string& name, const std::string& source,
                         const std::string& title) {
    folder.write("LEVTAB16.CAL", calibrationFile());
    measure(name, source, title);
    std::remove((folder.path() / "LEVTAB16.CAL").c_str());
  }

  void measureTones() {
    for (const Tone& tone : tones) measure(tone.name, tone.source, tone.source);
  }

  // KORPICK lists names and marks every one: disp.bat names them all.
  void pickAll(const std::vector<std::string>& names) {
    folder.write("octlist", korpick::listOf(names));
    const ProgramResult result =
        korpick::run(folder, korpick::repeat(" {DOWN}", names.size()) + "{ENTER}");
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }

  // disp.bat run by the shell with the build folder on the PATH, as the
  // README says.
  ProgramResult showDispBat(const std::string& keys) {
    return runProgramIn(
        folder, "/bin/sh", {"disp.bat"},
        {{"KOR_KEYS", keys}, {"PATH", std::string(KOR_BUILD_DIR) + ":" + std::getenv("PATH")}});
  }

  ProgramResult show(const std::vector<std::string>& files, const std::string& keys,
                     std::map<std::string, std::string> env = {}) {
    env.emplace("KOR_KEYS", keys);
    return runProgramIn(folder, KORSHOW_BIN, files, env);
  }

  Table table(const std::string& name) const { return tableOf(folder.read(name)); }
  PngImage snapshot(const std::string& name) const { return korvanSnapshot(folder, name); }

  WorkFolder folder;
};

// The legend row of the n-th name given (0 first) and the readout.
constexpr int legendX = 24;
constexpr int legendWidth = 77;
inline int legendRow(int n) {
  return 408 + 12 * n;
}
// The readout: coloured text on black.
inline std::string readout(const PngImage& image) {
  return readScreenText(117, 32, 62,
                        [&](int x, int y) { return image.at(x, y) != paletteColor(0); });
}
// The colour of the readout's n-th value field (0 first), or -1 when none.
inline int readoutColor(const PngImage& image, int n) {
  for (int x = 117 + 8 * (11 + 8 * n); x < 117 + 8 * (19 + 8 * n); ++x) {
    for (int y = 24; y < 32; ++y) {
      for (int c = 1; c < 16; ++c)
        if (image.at(x, y) == paletteColor(c)) return c;
    }
  }
  return -1;
}

}  // namespace korshow
