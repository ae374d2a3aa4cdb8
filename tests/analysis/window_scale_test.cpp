/*
 * Checks that windowBlock turns the loaded block into re_ as (sample - mean) * weight / scale and
 * sets im_ to 0. The block tests load samples in one of two formats through the fixture, call
 * windowBlock, then read the buffers. Loading has to come first, because the block, its length and
 * its format are state of the fixture and windowBlock is passed just the window. Expected weights
 * come from weightByFormula, which works them out independently of the code under test.
 */
#include "analyser/analysis/window_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "tests/analysis/analysis_buffers.h"

namespace {

using WindowScaleTest = AnalysisTest;

constexpr WindowType allWindows[] = {WindowType::uniform, WindowType::hanning, WindowType::hamming,
                                     WindowType::blackman};

// The weight exactly as the window table defines it, evaluated per sample.
double weightByFormula(WindowType window, unsigned i, unsigned n) {
  // One full turn is spread over n samples, not n - 1, so sample n / 2 falls at half a turn, where
  // the cosine windows peak, and the last sample does not repeat sample 0.
  const double x = i * 6.283185307179586 / n;
  switch (window) {
    case WindowType::hanning:
      return 1.633 * (0.5 - 0.5 * std::cos(x));
    case WindowType::hamming:
      return 1.586 * (0.54 - 0.46 * std::cos(x));
    case WindowType::blackman:
      return 1.969 * (0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                      0.01168 * std::cos(3 * x));
    default:
      return 1.0;
  }
}

std::vector<int> randomSamples(unsigned n, int low, int high, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> value(low, high);
  std::vector<int> s(n);
  for (auto& v : s) v = value(rng);
  return s;
}

TEST_F(WindowScaleTest, ConstantBlocksGiveZeroInBothFormats) {
  struct Case {
    bool sixteenBit;
    int value;
  };
  // The sample value equals the mean here, so sample - mean is 0 and no window or scale can make
  // it anything else.
  for (const Case c : {Case{true, 0}, Case{true, -5000}, Case{true, 32767}, Case{false, 128},
                       Case{false, 0}, Case{false, 255}}) {
    for (WindowType window : allWindows) {
      std::vector<int> block(1024, c.value);
      c.sixteenBit ? loadSixteenBit(block) : loadEightBit(block);
      // Values other than 0 go in first, so that a 0 found afterwards must have been written by
      // windowBlock.
      std::fill(re_.begin(), re_.end(), 7.0f);
      std::fill(im_.begin(), im_.end(), -3.0f);
      windowBlock(window);
      const int w = static_cast<int>(window);
      for (unsigned i = 0; i < 1024; ++i) {
        ASSERT_EQ(re_[i], 0.0f) << c.value << " window " << w << " at " << i;
        ASSERT_EQ(im_[i], 0.0f) << c.value << " window " << w << " at " << i;
      }
    }
  }
}

TEST_F(WindowScaleTest, SampleZeroTakesTheMeanTruncatedTowardZero) {
  // Ten samples: seven of -4 and three of -3 average -3.7.
  loadSixteenBit({-4, -3, -4, -4, -3, -4, -4, -3, -4, -4});
  windowBlock(WindowType::hamming);
  // Sample 0 was loaded as -4 and is overwritten in the buffer itself; sample 1 was -3 already and
  // shows that its neighbour is left alone.
  EXPECT_EQ(sixteenBitSample(0), -3);
  EXPECT_EQ(sixteenBitSample(1), -3);
  // The mean is that of the samples as loaded. Taken after sample 0 became -3 it would be -3.6,
  // and both expectations below would fail.
  const double mean = -37.0 / 10;
  const auto hamming = [](unsigned i) { return weightByFormula(WindowType::hamming, i, 10); };
  EXPECT_EQ(re_[0], static_cast<float>((-3 - mean) * hamming(0) / (10 * 16384.0)));
  EXPECT_EQ(re_[1], static_cast<float>((-3 - mean) * hamming(1) / (10 * 16384.0)));

  // Six of 128 and four of 127 average 127.6.
  loadEightBit({128, 127, 128, 128, 127, 128, 127, 128, 127, 128});
  windowBlock(WindowType::uniform);
  EXPECT_EQ(samples_[0], 127);
  EXPECT_EQ(samples_[1], 127);
  // Sample 0 now lies 0.6 below the mean and gives -0.6 / 640 = -0.0009375; sample 2 is still 128
  // and gives 0.4 / 640 = 0.000625.
  EXPECT_EQ(re_[0], static_cast<float>((127 - 127.6) / (10 * 64.0)));
  EXPECT_EQ(re_[2], static_cast<float>((128 - 127.6) / (10 * 64.0)));
}

TEST_F(WindowScaleTest, WeightsAtTheStartAndTheMiddle) {
  struct Case {
    WindowType window;
    double atZero;
    double atMiddle;
    double tolerance;
  };
  // The blackman terms at sample 0 add up to 0.00006, times 1.969 about 0.000118. The table holds
  // the rounded 0.00012, hence its wider tolerance.
  for (const Case c :
       {Case{WindowType::uniform, 1.0, 1.0, 0.0}, Case{WindowType::hanning, 0.0, 1.633, 1e-12},
        Case{WindowType::hamming, 0.08 * 1.586, 1.586, 1e-12},
        Case{WindowType::blackman, 0.00012, 1.969, 5e-6}}) {
    const int w = static_cast<int>(c.window);
    for (unsigned n : {1024u, 16384u}) {
      EXPECT_NEAR(windowWeight(c.window, 0, n), c.atZero, c.tolerance) << w;
      EXPECT_NEAR(windowWeight(c.window, n / 2, n), c.atMiddle, 1e-12) << w;
    }
  }
}

// The block goes out exactly as the formula gives it sample by sample, in
// both formats, for every window, also when the window or size changes
// between blocks.
TEST_F(WindowScaleTest, OutputEqualsThePerSampleFormulaBitForBit) {
  for (bool sixteenBit : {true, false}) {
    // The sizes go down and then up again, so anything kept from a larger or smaller block would
    // show.
    for (unsigned n : {16384u, 1024u, 4096u}) {
      for (WindowType window :
           {WindowType::blackman, WindowType::uniform, WindowType::hanning, WindowType::hamming}) {
        const int w = static_cast<int>(window);
        const auto block =
            sixteenBit ? randomSamples(n, -32768, 32767, n + w) : randomSamples(n, 0, 255, n + w);
        sixteenBit ? loadSixteenBit(block) : loadEightBit(block);
        windowBlock(window);
        long long sum = 0;
        for (int v : block) sum += v;
        const double mean = static_cast<double>(sum) / n;
        // An 8-bit step is worth 256 16-bit steps, and 16384 / 64 is 256, so the same level gives
        // the same output in both formats.
        const double scale = n * (sixteenBit ? 16384.0 : 64.0);
        const int first = sixteenBit ? static_cast<std::int16_t>(mean)
                                     : static_cast<std::uint8_t>(static_cast<int>(mean));
        for (unsigned i = 0; i < n; ++i) {
          const int s = i == 0 ? first : block[i];
          // The order of the operations matters: multiplying by the weight before dividing by the
          // scale fixes the rounding, and another order could change the last bit.
          const float expected =
              static_cast<float>((s - mean) * weightByFormula(window, i, n) / scale);
          // Comparing bytes also tells -0.0 from 0.0, which == would let pass.
          ASSERT_EQ(std::memcmp(&re_[i], &expected, sizeof expected), 0)
              << "n " << n << " window " << w << " sample " << i;
          ASSERT_EQ(im_[i], 0.0f);
        }
      }
    }
  }
}

}  // namespace
