#include "analyser/analysis/fft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/analysis/analysis_buffers.h"
#include "tests/support/analysis/fft_reference.h"

namespace {

constexpr double pi = 3.141592653589793;

using FftTest = AnalysisTest;

std::complex<double> directDft(const std::vector<double>& x, unsigned k) {
  std::complex<double> sum = 0.0;
  const double n = static_cast<double>(x.size());
  for (std::size_t t = 0; t < x.size(); ++t) sum += x[t] * std::polar(1.0, -2 * pi * t * k / n);
  return sum;
}

TEST_F(FftTest, SixteenPointsEqualTheDirectTransform) {
  std::vector<double> x(16);
  for (unsigned t = 0; t < 16; ++t) {
    x[t] = std::sin(0.7 * t) + 0.3 * std::cos(2.1 * t);
    re_[t] = static_cast<float>(x[t]);
    im_[t] = 0.0f;
  }
  transform(16);
  EXPECT_NEAR(re_[1], 2.4142, 5e-5);
  EXPECT_NEAR(im_[1], 1.2414, 5e-5);
  for (unsigned k = 0; k < 16; ++k) {
    const auto expected = directDft(x, k);
    EXPECT_NEAR(re_[k], expected.real(), 1e-5) << k;
    EXPECT_NEAR(im_[k], expected.imag(), 1e-5) << k;
  }
}

TEST_F(FftTest, RealInputGivesConjugateLinesAndTheSumAtLineZero) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  double sum = 0.0;
  for (unsigned t = 0; t < 1024; ++t) {
    re_[t] = value(rng);
    im_[t] = 0.0f;
    sum += re_[t];
  }
  transform(1024);
  EXPECT_NEAR(re_[0], sum, 1e-4);
  EXPECT_EQ(im_[0], 0.0f);
  for (unsigned k = 1; k < 1024; ++k) {
    EXPECT_NEAR(re_[1024 - k], re_[k], 1e-5) << k;
    EXPECT_NEAR(im_[1024 - k], -im_[k], 1e-5) << k;
  }
}

TEST_F(FftTest, ZeroBlockStaysZero) {
  transform(16384);
  for (unsigned k = 0; k < 16384; ++k) {
    ASSERT_EQ(re_[k], 0.0f);
    ASSERT_EQ(im_[k], 0.0f);
  }
}

// Only powers of two from 2 to 16384 points have a plan: any other size is
// refused with a message naming it.
TEST(FftPlanTest, SizesThatAreNoTransformAreRefused) {
  for (unsigned n : {0u, 1u, 3u, 12u, 1000u, 16383u, 16385u, 32768u}) {
    try {
      FftPlan plan(n);
      ADD_FAILURE() << "a plan of " << n << " points";
    } catch (const std::invalid_argument& refusal) {
      EXPECT_NE(std::string(refusal.what()).find("no transform of " + std::to_string(n) + " "),
                std::string::npos)
          << refusal.what();
    }
  }
  for (unsigned n = 2; n <= 16384; n *= 2) EXPECT_EQ(FftPlan(n).points(), n);
}

// A 16-bit sine of peak 32767 on line k0 (sample 0 = 0), uniform window:
// -j 32767/32768 on line k0, its conjugate on N - k0, nothing elsewhere. On
// line N/4 the samples are exact and only float rounding remains; elsewhere
// the samples' rounding to integers leaves about 1e-6 on every line.
TEST_F(FftTest, SineOnAnExactLineGivesOneLinePair) {
  struct Case {
    unsigned n;
    unsigned k0;
    double tolerance;
  };
  for (const Case c : {Case{1024, 256, 1e-7}, Case{16384, 4096, 1e-7}, Case{1024, 67, 1e-5},
                       Case{16384, 1027, 1e-5}}) {
    std::vector<int> block(c.n);
    for (unsigned t = 0; t < c.n; ++t) {
      block[t] = static_cast<int>(std::lround(32767 * std::sin(2 * pi * c.k0 * t / c.n)));
    }
    loadSixteenBit(block);
    windowBlock(WindowType::uniform);
    transform(c.n);
    EXPECT_NEAR(re_[c.k0], 0.0, c.tolerance);
    EXPECT_NEAR(im_[c.k0], -32767.0 / 32768, c.tolerance);
    EXPECT_NEAR(re_[c.n - c.k0], 0.0, c.tolerance);
    EXPECT_NEAR(im_[c.n - c.k0], 32767.0 / 32768, c.tolerance);
    for (unsigned k = 0; k < c.n; ++k) {
      if (k == c.k0 || k == c.n - c.k0) continue;
      ASSERT_LT(std::hypot(re_[k], im_[k]), c.tolerance) << "n " << c.n << " line " << k;
    }
  }
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b, unsigned n) {
  return std::memcmp(a.data(), b.data(), n * sizeof(float)) == 0;
}

// The fast transform reproduces the plain loop bit for bit at every size, on
// windowed noise in both sample formats, sines on and off the lines, impulses
// where the reordering and the last stages meet, complex noise at ordinary,
// subnormal and huge magnitudes, and noise strewn with signed zeros and
// infinities; and so does the transform one butterfly at a time that
// processors without AVX2 run. Where the input is real (every imaginary
// part +0, every real part finite), so does the transform of real points.
TEST_F(FftTest, EqualsThePlainLoopBitForBitAtEverySize) {
  std::mt19937 rng(11);
  std::normal_distribution<double> gauss(0.0, 1.0);
  auto windowedNoise = [&](unsigned n, bool sixteenBit, WindowType window) {
    std::vector<int> block(n);
    for (auto& s : block) {
      s = sixteenBit
              ? static_cast<int>(std::clamp(std::round(6000 * gauss(rng)), -32768.0, 32767.0))
              : static_cast<int>(std::clamp(std::round(128 + 30 * gauss(rng)), 0.0, 255.0));
    }
    sixteenBit ? loadSixteenBit(block) : loadEightBit(block);
    windowBlock(window);
  };
  auto sines = [&](unsigned n) {
    for (unsigned t = 0; t < n; ++t) {
      re_[t] = static_cast<float>(0.5 * std::sin(2 * pi * 3 * t / n) +
                                  0.25 * std::cos(2 * pi * 0.3183 * t * n / 97 / n + 1) +
                                  1e-3 * std::sin(2 * pi * (n / 2 - 1) * t / n));
      im_[t] = 0.0f;
    }
  };
  auto impulses = [&](unsigned n) {
    std::fill(re_.begin(), re_.begin() + n, 0.0f);
    std::fill(im_.begin(), im_.begin() + n, 0.0f);
    for (unsigned p : {1u, 3u, n / 2 + 1, n - 1, n / 3}) re_[p] += 0.7f;
    im_[n / 4 + 5] = -0.3f;
  };
  auto realImpulses = [&](unsigned n) {
    std::fill(re_.begin(), re_.begin() + n, 0.0f);
    std::fill(im_.begin(), im_.begin() + n, 0.0f);
    for (unsigned p : {0u, 2u, n / 2, n - 2, n / 3 + 1}) re_[p] -= 0.4f;
  };
  auto realNoise = [&](unsigned n, double scale) {
    for (unsigned t = 0; t < n; ++t) {
      re_[t] = static_cast<float>(scale * gauss(rng));
      im_[t] = 0.0f;
    }
  };
  auto complexNoise = [&](unsigned n, double scale, double imaginary) {
    for (unsigned t = 0; t < n; ++t) {
      re_[t] = static_cast<float>(scale * gauss(rng));
      im_[t] = static_cast<float>(scale * gauss(rng) * imaginary);
    }
  };
  // Complex noise with signed zeros strewn in both parts (in percent), and
  // a few infinities, whose NaN then spread through the later stages.
  std::uniform_int_distribution<int> percent(0, 99);
  auto noiseWithZeros = [&](unsigned n, double scale, int zeros, int infinities) {
    auto value = [&] {
      const int p = percent(rng);
      if (p < infinities) return p % 2 == 0 ? INFINITY : -INFINITY;
      if (p < infinities + zeros) return p % 2 == 0 ? 0.0f : -0.0f;
      return static_cast<float>(scale * gauss(rng));
    };
    for (unsigned t = 0; t < n; ++t) {
      re_[t] = value();
      im_[t] = value();
    }
  };
  for (unsigned n = 2; n <= 16384; n *= 2) {
    const FftPlan plan(n);
    // The fixed inputs, then blocks of full complex noise and as many of
    // real noise, 64Ki points or eight blocks of each at each size.
    const int inputs = 15 + 2 * static_cast<int>(std::max(8u, 65536 / n));
    for (int input = 0; input < inputs; ++input) {
      switch (input) {
        case 0:
          windowedNoise(n, true, WindowType::hanning);
          break;
        case 1:
          windowedNoise(n, false, WindowType::blackman);
          break;
        case 2:
          windowedNoise(n, true, WindowType::uniform);
          break;
        case 3:
          sines(n);
          break;
        case 4:
          impulses(n);
          break;
        case 5:
          complexNoise(n, 1.0, 1e-3);
          break;
        // Values that pass through the smallest floats and below them.
        case 6:
          complexNoise(n, 1e-36, 1e-3);
          break;
        case 7:
          complexNoise(n, 1e-42, 1e-3);
          break;
        // Values that overflow the float range on the way.
        case 8:
          complexNoise(n, 3e36, 1e-3);
          break;
        // Signed zeros meeting in the butterflies, with ordinary values and
        // with values below the smallest normal float; and infinities.
        case 9:
          noiseWithZeros(n, 1.0, 30, 0);
          break;
        case 10:
          noiseWithZeros(n, 1e-40, 38, 2);
          break;
        // Nothing but zeros of either sign: every result is a zero whose
        // sign the order of the operations decides.
        case 11:
          noiseWithZeros(n, 1.0, 100, 0);
          break;
        case 12:
          realImpulses(n);
          break;
        // Real values with zeros of either sign among them, and real noise
        // below the smallest normal float.
        case 13:
          noiseWithZeros(n, 1.0, 30, 0);
          std::fill(im_.begin(), im_.begin() + n, 0.0f);
          break;
        case 14:
          realNoise(n, 1e-40);
          break;
        // Full complex noise, many blocks: a fused multiply-add changes only
        // a few words in a million, so it takes this many to show.
        default:
          input % 2 == 0 ? realNoise(n, 1.0) : complexNoise(n, 1.0, 1.0);
          break;
      }
      const std::vector<float> inputRe(re_.begin(), re_.begin() + n);
      const std::vector<float> inputIm(im_.begin(), im_.begin() + n);
      std::vector<float> re = inputRe;
      std::vector<float> im = inputIm;
      referenceFft(re.data(), im.data(), n);
      const std::pair<void (FftPlan::*)(float*, float*) const, const char*> paths[] = {
          {&FftPlan::transform, "lanes"},
          {&FftPlan::transformInNarrowLanes, "narrow lanes"},
          {&FftPlan::transformWithoutLanes, "without lanes"},
          {&FftPlan::transformReal, "real"}};
      const bool real =
          std::all_of(inputIm.begin(), inputIm.end(),
                      [](float x) { return !std::signbit(x) && x == 0; }) &&
          std::all_of(inputRe.begin(), inputRe.end(), [](float x) { return std::isfinite(x); });
      for (const auto& [transform, path] : paths) {
        if (transform == &FftPlan::transformReal && !real) continue;
        std::copy(inputRe.begin(), inputRe.end(), re_.begin());
        std::copy(inputIm.begin(), inputIm.end(), im_.begin());
        (plan.*transform)(re_.data(), im_.data());
        ASSERT_TRUE(sameBits(re_, re, n)) << path << " n " << n << " input " << input;
        ASSERT_TRUE(sameBits(im_, im, n)) << path << " n " << n << " input " << input;
      }
    }
  }
}

// Plans of several sizes side by side each keep their own tables: using
// them in turn, back and forth, still matches.
TEST_F(FftTest, PlansOfDifferentSizesKeepTheirOwnTables) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> value(-1.0f, 1.0f);
  const FftPlan large(16384);
  const FftPlan small(1024);
  const FftPlan middle(2048);
  for (const FftPlan* plan : {&large, &small, &middle, &small, &large}) {
    const unsigned n = plan->points();
    for (unsigned t = 0; t < n; ++t) {
      re_[t] = value(rng);
      im_[t] = value(rng);
    }
    std::vector<float> re(re_.begin(), re_.begin() + n);
    std::vector<float> im(im_.begin(), im_.begin() + n);
    referenceFft(re.data(), im.data(), n);
    plan->transform(re_.data(), im_.data());
    ASSERT_TRUE(sameBits(re_, re, n)) << n;
    ASSERT_TRUE(sameBits(im_, im, n)) << n;
  }
}

}  // namespace
