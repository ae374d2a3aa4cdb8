#pragma once
// Sample and FFT arrays of the test's own, put behind sampleBuffer, fftRe and
// fftIm for the life of the fixture, with the card and setup the analysis reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "analyser/analysis/window_scale.h"

class AnalysisTest : public ::testing::Test {
 protected:
  AnalysisTest();
  ~AnalysisTest() override;

  // Writes the samples in the card's format: 16-bit signed (dspVersion 4.05)
  // or 8-bit unsigned (dspVersion 3.02); sets blockSize to their number.
  void loadSixteenBit(const std::vector<int>& samples);
  void loadEightBit(const std::vector<int>& samples);
  int sixteenBitSample(unsigned i) const;
  // The window step on the block loaded last, into re_/im_.
  void windowBlock(WindowType window);
  // The transform of the first n points of re_/im_.
  void transform(unsigned n);
  // Sets sampleRate, blockSize and bandsPerDecade, firstBand 0, and builds the grid.
  void useGrid(unsigned rate, unsigned blockSize, int bandsPerDecade);

  std::vector<std::uint8_t> samples_;
  std::vector<float> re_;
  std::vector<float> im_;
  SampleFormat format_ = SampleFormat::signed16;
  unsigned count_ = 0;

 private:
  std::uint8_t* savedSamples_;
  float* savedRe_;
  float* savedIm_;
};
