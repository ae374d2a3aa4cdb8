#pragma once
// Sample and FFT arrays of the test's own for the core to work on, with the
// card, setup and spectrum records reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "analyser/analysis/window_scale.h"

class AnalysisTest : public ::testing::Test {
 protected:
  AnalysisTest();

  // Writes the samples as 16-bit signed or 8-bit unsigned, the format the
  // window step then reads; sets blockSize to their number.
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
};
