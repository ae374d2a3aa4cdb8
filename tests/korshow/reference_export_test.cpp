// The microphone correction written as a reference for the analyser: at the
// setup of the curve it is made for, or not at all where the analyser has
// no such setup.
#include "korshow/reference_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

ShownFile fileOf(long sampleRate, long blockSize, long octaveFraction, const char* window,
                 bool calibrated) {
  ShownFile file;
  file.sampleRate = sampleRate;
  file.blockSize = blockSize;
  file.octaveFraction = octaveFraction;
  file.windowName = window;
  file.calibrated = calibrated;
  return file;
}

MicCorrection flatCorrection() {
  MicCorrection correction;
  correction.name = "MIC.TXT";
  correction.frequency = {20.0, 20000.0};
  correction.db = {1.5, 1.5};
  return correction;
}

// The header says the curve's setup; a window the analyser does not know
// becomes its default, Hanning.
TEST(CorrectionReference, TakesTheSetupOfTheCurve) {
  struct Case {
    ShownFile file;
    std::vector<std::string> header;  // lines 2 to 8: rate, block, window, type, resolution,
                                      // input, calibration
  };
  const Case cases[] = {
      {fileOf(44100, 4096, 6, "Hanning", true),
       {"Sample frequency [Hz]\t44100", "Block size\t 4096", "Time window\tHanning",
        "Result type\tAutopower Spectrum [dB]", "Octave resolution\t1/6",
        "Signal input\tLine\t0 [dB]", "Calibrated input\tYes\t1.0000"}},
      {fileOf(22050, 8192, 3, "Blackman", false),
       {"Sample frequency [Hz]\t22050", "Block size\t 8192", "Time window\tBlackman",
        "Result type\tAutopower Spectrum [dB]", "Octave resolution\t1/3",
        "Signal input\tLine\t0 [dB]", "Calibrated input\tNo\t1.0000"}},
      {fileOf(48000, 1024, 24, "Uniform", false),
       {"Sample frequency [Hz]\t48000", "Block size\t 1024", "Time window\tUniform",
        "Result type\tAutopower Spectrum [dB]", "Octave resolution\t1/24",
        "Signal input\tLine\t0 [dB]", "Calibrated input\tNo\t1.0000"}},
      {fileOf(65535, 2048, 12, "Hamming", true),
       {"Sample frequency [Hz]\t65535", "Block size\t 2048", "Time window\tHamming",
        "Result type\tAutopower Spectrum [dB]", "Octave resolution\t1/12",
        "Signal input\tLine\t0 [dB]", "Calibrated input\tYes\t1.0000"}},
      {fileOf(11025, 512, 6, "Kaiser", false),
       {"Sample frequency [Hz]\t11025", "Block size\t  512", "Time window\tHanning",
        "Result type\tAutopower Spectrum [dB]", "Octave resolution\t1/6",
        "Signal input\tLine\t0 [dB]", "Calibrated input\tNo\t1.0000"}},
  };
  for (const Case& test : cases) {
    std::string text;
    ASSERT_TRUE(correctionReferenceText(test.file, flatCorrection(), text)) << test.file.sampleRate;
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_GT(lines.size(), 12u) << text;
    EXPECT_EQ(lines[1], "Title\tMicrophone correction MIC.TXT");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 9), test.header)
        << test.file.sampleRate;
    // Every band holds the correction.
    for (std::size_t n = 11; n < lines.size(); ++n)
      EXPECT_NE(lines[n].find("\t1.50\t"), std::string::npos) << lines[n];
  }
}

// No reference for a setup the analyser never measures with.
TEST(CorrectionReference, NoneForASetupTheAnalyserLacks) {
  const ShownFile files[] = {
      fileOf(44100, 4096, 1, "Hanning", false),  fileOf(44100, 4096, 9, "Hanning", false),
      fileOf(44100, 4096, 48, "Hanning", false), fileOf(0, 4096, 6, "Hanning", false),
      fileOf(65536, 4096, 6, "Hanning", false),  fileOf(44100, 0, 6, "Hanning", false),
      fileOf(44100, 65536, 6, "Hanning", false)};
  for (const ShownFile& file : files) {
    std::string text = "kept";
    EXPECT_FALSE(correctionReferenceText(file, flatCorrection(), text))
        << file.octaveFraction << " " << file.sampleRate << " " << file.blockSize;
    EXPECT_EQ(text, "kept");
  }
}

}  // namespace
