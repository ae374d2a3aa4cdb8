#pragma once
// A work folder as the current directory, graphics on and the analyser set to
// 44.1 kHz, Hanning blocks of 4096 samples and 1/6 octave (bands 39.8 Hz to
// 19.95 kHz), for the tests of the data files and the File menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analyser/analysis/band_grid.h"
#include "analyser/modes/data_file_check.h"
#include "analyser/modes/spectrum_file_reader.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/keyboard.h"
#include "tests/support/analyser/screen_check.h"
#include "tests/support/analyser/screen_setup.h"
#include "tests/support/modes/folder_fixture.h"
#include "tests/support/platform/screen_text.h"

class SpectrumFileTest : public AnalyserFolderTest {
 protected:
  void SetUp() override {
    AnalyserFolderTest::SetUp();
    resetScreenSetup();
    setup.windowType = 1;
    setup.bandsPerDecade = 20;
    soundCard.powerFloor = 1e-28;
    buildFrequencyAxis();
    std::memset(fileLabel, 0, sizeof fileLabel);
  }
  void TearDown() override {
    closeDataFile();
    AnalyserFolderTest::TearDown();
  }
  // Opens path as the File menu does, reads it as kind and closes it.
  static std::int16_t readFile(const std::string& path, std::int16_t kind) {
    if (checkDataFileToRead(path.c_str()) != 1) {
      ADD_FAILURE() << "cannot open " << path;
      return -1;
    }
    const std::int16_t status = readSpectrumFile(path.c_str(), kind);
    closeDataFile();
    return status;
  }
  static std::string commandLineText() { return readScreenText(80, 479, 69, accentColor); }
  // The settings name these files, as the File menu or KORVAN.DEF leave them.
  static void nameFiles(std::int16_t fileType, const char* compName, const char* refName) {
    setup.fileType = fileType;
    std::strcpy(setup.compFileName, compName);
    std::strcpy(setup.refFileName, refName);
  }
  static bool fileColumnShows(const std::string& kind, const std::string& name) {
    return fieldShows(160, 447, 9, kind) && fieldShows(160, 463, 9, name);
  }
  // The dialogue took the keys up to this one and no further.
  static void expectNextKey(char key) {
    ASSERT_TRUE(keyWaiting());
    EXPECT_EQ(readKeyByte(), key);
  }
};

// The lines of a data file as the analyser writes them for the fixture's
// setup; a test changes the one it is about.
struct DataFileLines {
  std::string header = "#This file contains data created by KORVAN.EXE";
  std::string title = "Title\tLiving room";
  std::string rate = "Sample frequency [Hz]\t44100";
  std::string block = "Block size\t 4096";
  std::string window = "Time window\tHanning";
  std::string result = "Result type\tAutopower Spectrum [dB]";
  std::string octave = "Octave resolution\t1/6";
  std::string input = "Signal input\tLine\t0 [dB]";
  std::string calibrated = "Calibrated input\tNo\t1.0000";
  std::string reference = "Reference Spectrum\tNo\tNONE.OCT";
  std::string columns = "F [Hz]\tAmpl [dB]\tPhase [\xF8]";
  std::vector<std::string> bands;

  std::string text() const {
    std::string all;
    for (const std::string* line : {&header, &title, &rate, &block, &window, &result, &octave,
                                    &input, &calibrated, &reference, &columns})
      all += *line + "\r\n";
    for (const std::string& band : bands) all += band + "\r\n";
    return all;
  }
};

// A band line with the frequency and the value as given.
inline std::string bandLine(double frequency, double value) {
  char line[80];
  std::snprintf(line, sizeof line, "%.4f\t%.2f\t0.00", frequency, value);
  return line;
}

// Band lines at the centres of bands first .. end - 1 of the current grid,
// band k with the value valueOf(k).
template <typename ValueOf>
std::vector<std::string> gridBandLines(int first, int end, ValueOf valueOf) {
  std::vector<std::string> lines;
  for (int k = first; k < end; ++k) lines.push_back(bandLine(spectrum.bandCentre[k], valueOf(k)));
  return lines;
}
