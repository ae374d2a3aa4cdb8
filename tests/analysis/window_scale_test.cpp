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
  EXPECT_EQ(sixteenBitSample(0), -3);
  EXPECT_EQ(sixteenBitSample(1), -3);
  const double mean = -37.0 / 10;
  const auto hamming = [](unsigned i) { return windowWeight(WindowType::hamming, i, 10); };
  EXPECT_EQ(re_[0], static_cast<float>((-3 - mean) * hamming(0) / (10 * 16384.0)));
  EXPECT_EQ(re_[1], static_cast<float>((-3 - mean) * hamming(1) / (10 * 16384.0)));

  // Six of 128 and four of 127 average 127.6.
  loadEightBit({128, 127, 128, 128, 127, 128, 127, 128, 127, 128});
  windowBlock(WindowType::uniform);
  EXPECT_EQ(samples_[0], 127);
  EXPECT_EQ(samples_[1], 127);
  EXPECT_EQ(re_[0], static_cast<float>((127 - 127.6) / (10 * 64.0)));
  EXPECT_EQ(re_[2], static_cast<float>((128 - 127.6) / (10 * 64.0)));
}

// Values of each window's definition at phases where the cosines are
// exact: x = 0, pi/4, pi/2 and pi (i = 0, N/8, N/4, N/2), worked out by
// hand from the corrected coefficients.
TEST_F(WindowScaleTest, WeightsAtPhasesOfKnownCosines) {
  struct Case {
    WindowType window;
    double atZero;
    double atEighth;
    double atQuarter;
    double atHalf;
  };
  // Hanning at pi/4: 1.633 (0.5 - 0.5 sqrt(1/2)); Hamming: 1.586 (0.54 -
  // 0.46 sqrt(1/2)); Blackman: 1.969 (0.35875 - 0.48829 sqrt(1/2) +
  // 0.01168 sqrt(1/2)), its cos 2x being 0 and cos 3x -sqrt(1/2).
  constexpr double rootHalf = 0.7071067811865476;
  for (const Case c : {
           Case{WindowType::uniform, 1.0, 1.0, 1.0, 1.0},
           Case{WindowType::hanning, 0.0, 1.633 * (0.5 - 0.5 * rootHalf), 0.8165, 1.633},
           Case{WindowType::hamming, 0.12688, 1.586 * (0.54 - 0.46 * rootHalf), 0.85644, 1.586},
           Case{WindowType::blackman, 0.00011814,
                1.969 * (0.35875 - 0.48829 * rootHalf + 0.01168 * rootHalf), 0.42819843, 1.969},
       }) {
    const int w = static_cast<int>(c.window);
    for (unsigned n : {16u, 1024u, 16384u}) {
      EXPECT_NEAR(windowWeight(c.window, 0, n), c.atZero, 1e-12) << w << " n " << n;
      EXPECT_NEAR(windowWeight(c.window, n / 8, n), c.atEighth, 1e-12) << w << " n " << n;
      EXPECT_NEAR(windowWeight(c.window, n / 4, n), c.atQuarter, 1e-12) << w << " n " << n;
      EXPECT_NEAR(windowWeight(c.window, n / 2, n), c.atHalf, 1e-12) << w << " n " << n;
    }
  }
}

// Periodic over N: w(i) = w(N - i). The sum over one period is N times the
// constant term of the corrected window (the cosines cancel), and the mean
// square is 1 to the three decimals of the correction factor.
TEST_F(WindowScaleTest, WindowsAreSymmetricWithTheirSumAndMeanSquare) {
  struct Case {
    WindowType window;
    double meanWeight;
  };
  for (const Case c :
       {Case{WindowType::uniform, 1.0}, Case{WindowType::hanning, 1.633 * 0.5},
        Case{WindowType::hamming, 1.586 * 0.54}, Case{WindowType::blackman, 1.969 * 0.35875}}) {
    const int w = static_cast<int>(c.window);
    for (unsigned n : {1024u, 4096u, 16384u}) {
      double sum = windowWeight(c.window, 0, n);
      double squares = sum * sum;
      for (unsigned i = 1; i < n; ++i) {
        const double weight = windowWeight(c.window, i, n);
        ASSERT_NEAR(weight, windowWeight(c.window, n - i, n), 1e-12) << w << " at " << i;
        sum += weight;
        squares += weight * weight;
      }
      EXPECT_NEAR(sum / n, c.meanWeight, 1e-12) << w << " n " << n;
      EXPECT_NEAR(squares / n, 1.0, 5e-4) << w << " n " << n;
    }
  }
}

// A sine of peak 32767 (16-bit) or 127 (8-bit) counts comes out of the step
// with the power of a full-scale sine whatever the window: N/2 times the sum
// of the squares is the power on the lines below half the rate (Parseval),
// (32767/32768)^2 or (127/128)^2 to the rounding of the correction factors.
TEST_F(WindowScaleTest, FullScaleSineKeepsItsPowerThroughEveryWindow) {
  constexpr double pi = 3.141592653589793;
  for (bool sixteenBit : {true, false}) {
    for (WindowType window : allWindows) {
      const unsigned n = 4096;
      std::vector<int> block(n);
      for (unsigned i = 0; i < n; ++i) {
        const double s = std::sin(2 * pi * 93 * i / n);
        block[i] = sixteenBit ? static_cast<int>(std::lround(32767 * s))
                              : static_cast<int>(std::lround(128 + 127 * s));
      }
      sixteenBit ? loadSixteenBit(block) : loadEightBit(block);
      windowBlock(window);
      double squares = 0.0;
      for (unsigned i = 0; i < n; ++i) squares += static_cast<double>(re_[i]) * re_[i];
      const double peak = sixteenBit ? 32767.0 / 32768 : 127.0 / 128;
      EXPECT_NEAR(n / 2.0 * squares / (peak * peak), 1.0, 5e-4)
          << "window " << static_cast<int>(window) << (sixteenBit ? " 16-bit" : " 8-bit");
    }
  }
}

// The block goes out exactly as the window's weight gives it sample by
// sample, in both formats, for every window, also when the window or size
// changes between blocks.
TEST_F(WindowScaleTest, OutputEqualsThePerSampleFormulaBitForBit) {
  for (bool sixteenBit : {true, false}) {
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
        const double scale = n * (sixteenBit ? 16384.0 : 64.0);
        const int first = sixteenBit ? static_cast<std::int16_t>(mean)
                                     : static_cast<std::uint8_t>(static_cast<int>(mean));
        for (unsigned i = 0; i < n; ++i) {
          const int s = i == 0 ? first : block[i];
          const float expected =
              static_cast<float>((s - mean) * windowWeight(window, i, n) / scale);
          ASSERT_EQ(std::memcmp(&re_[i], &expected, sizeof expected), 0)
              << "n " << n << " window " << w << " sample " << i;
          ASSERT_EQ(im_[i], 0.0f);
        }
      }
    }
  }
}

}  // namespace
