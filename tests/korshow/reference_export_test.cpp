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
    const char *block, *window, *calibrated;
  };
  const Case cases[] = {
      {fileOf(44100, 4096, 6, "Hanning", true), " 4096", "Hanning", "Yes"},
      {fileOf(22050, 8192, 3, "Blackman", false), " 8192", "Blackman", "No"},
      {fileOf(48000, 1024, 24, "Uniform", false), " 1024", "Uniform", "No"},
      {fileOf(65535, 2048, 12, "Hamming", true), " 2048", "Hamming", "Yes"},
      {fileOf(11025, 512, 6, "Kaiser", false), "  512", "Hanning", "No"},
  };
  for (const Case& test : cases) {
    std::string text;
    ASSERT_TRUE(correctionReferenceText(test.file, flatCorrection(), text)) << test.file.sampleRate;
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_GT(lines.size(), 12u) << text;
    const std::vector<std::string> header = {
        "Title\tMicrophone correction MIC.TXT",
        "Sample frequency [Hz]\t" + std::to_string(test.file.sampleRate),
        std::string("Block size\t") + test.block,
        std::string("Time window\t") + test.window,
        "Result type\tAutopower Spectrum [dB]",
        "Octave resolution\t1/" + std::to_string(test.file.octaveFraction),
        "Signal input\tLine\t0 [dB]",
        std::string("Calibrated input\t") + test.calibrated + "\t1.0000"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 9), header)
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
