// The noise generators' normal numbers and the noise made of them: the shape
// of the distribution, its tail, and the level and slope of the spectra.
#include "emulator/gaussian_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <vector>

#include "emulator/signal_generators.h"

namespace {

double normalTail(double x) {  // P(X > x)
  return 0.5 * std::erfc(x / std::numbers::sqrt2);
}

TEST(GaussianNumbers, HaveTheMomentsAndTailsOfTheStandardNormal) {
  GaussianNumbers numbers;
  constexpr int n = 4000000;
  double sum = 0, squares = 0, cubes = 0, fourths = 0, largest = 0;
  // Beyond 1, 2, 3 and the tail start of the base layer (3.654), where the
  // slow paths take over; each side on its own.
  const double limits[] = {1.0, 2.0, 3.0, 3.6541528853610088};
  int above[4] = {}, below[4] = {};
  for (int k = 0; k < n; ++k) {
    const double x = numbers.next();
    sum += x, squares += x * x, cubes += x * x * x, fourths += x * x * x * x;
    largest = std::max(largest, std::fabs(x));
    for (int i = 0; i < 4; ++i) above[i] += x > limits[i], below[i] += x < -limits[i];
  }
  // Standard errors: mean 1/sqrt(n) = 5e-4, variance sqrt(2/n) = 7e-4,
  // skew sqrt(6/n) = 1.2e-3, kurtosis sqrt(24/n) = 2.4e-3; bounds of 4 to 5 of them.
  EXPECT_NEAR(sum / n, 0.0, 0.0025);
  EXPECT_NEAR(squares / n, 1.0, 0.0035);
  EXPECT_NEAR(cubes / n, 0.0, 0.006);
  EXPECT_NEAR(fourths / n, 3.0, 0.012);
  EXPECT_LT(largest, 6.5);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(limits[i]);
    const double expected = n * normalTail(limits[i]);
    const double bound = 5 * std::sqrt(expected) + 1;
    EXPECT_NEAR(above[i], expected, bound);
    EXPECT_NEAR(below[i], expected, bound);
  }
}

TEST(GaussianNumbers, FollowTheNormalDistributionAcrossItsRange) {
  // Counts in bins of 0.25 from -4 to 4 against the normal probabilities:
  // a wrong layer edge or height shows as a step in some bin.
  GaussianNumbers numbers;
  constexpr int n = 2000000, bins = 32;
  std::vector<int> counts(bins);
  for (int k = 0; k < n; ++k) {
    const double x = numbers.next();
    const int bin = static_cast<int>(std::floor((x + 4.0) / 0.25));
    if (bin >= 0 && bin < bins) ++counts[bin];
  }
  for (int b = 0; b < bins; ++b) {
    const double from = -4.0 + 0.25 * b;
    const double expected = n * (normalTail(from) - normalTail(from + 0.25));
    EXPECT_NEAR(counts[b], expected, 5 * std::sqrt(expected) + 2) << "bin from " << from;
  }
}

TEST(GaussianNumbers, RepeatFromTheSeedWhicheverWayTheyAreDrawn) {
  GaussianNumbers one, other;
  std::vector<double> drawn(5000), generated(5000);
  for (double& x : drawn) x = one.next();
  other.generate(generated.size(), [&](std::size_t k, double x) { generated[k] = x; });
  EXPECT_EQ(drawn, generated);
  EXPECT_EQ(one.next(), other.next()) << "the state goes on alike";
}

// Power per octave from 125 Hz to 16 kHz, averaged over blocks of a plain
// radix-2 transform.
std::vector<double> octavePowers(SignalSource& source) {
  constexpr int n = 4096, blocks = 64;
  constexpr double rate = 44100;
  std::vector<double> powers(7);
  std::vector<std::complex<double>> x(n);
  std::vector<double> volts(n);
  for (int block = 0; block < blocks; ++block) {
    source.render({0, {44100}}, n, volts.data());
    for (int k = 0; k < n; ++k) x[k] = volts[k];
    for (int i = 1, j = 0; i < n; ++i) {  // bit reversal
      int bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(x[i], x[j]);
    }
    for (int length = 2; length <= n; length <<= 1) {
      const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / length);
      for (int start = 0; start < n; start += length) {
        std::complex<double> w = 1;
        for (int k = 0; k < length / 2; ++k, w *= step) {
          const std::complex<double> a = x[start + k], b = x[start + k + length / 2] * w;
          x[start + k] = a + b;
          x[start + k + length / 2] = a - b;
        }
      }
    }
    for (int octave = 0; octave < 7; ++octave) {
      const double low = 125.0 * (1 << octave);
      for (int bin = static_cast<int>(std::ceil(low * n / rate)); bin < 2 * low * n / rate; ++bin)
        powers[octave] += std::norm(x[bin]);
    }
  }
  return powers;
}

// Slope of the octave powers in dB per octave (least squares).
double slopeOf(const std::vector<double>& powers) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double m = static_cast<double>(powers.size());
  for (std::size_t i = 0; i < powers.size(); ++i) {
    const double y = 10 * std::log10(powers[i]);
    sx += i, sy += y, sxx += double(i) * i, sxy += i * y;
  }
  return (m * sxy - sx * sy) / (m * sxx - sx * sx);
}

TEST(NoiseSpectra, PinkIsFlatPerOctaveAndWhiteRisesThreeDecibels) {
  struct Case {
    const char* what;
    std::unique_ptr<SignalSource> source;
    double slope;
  };
  Case cases[] = {{"pink", makePinkNoise(0.05), 0.0}, {"white", makeWhiteNoise(0.05), 3.01}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> powers = octavePowers(*c.source);
    const double slope = slopeOf(powers);
    EXPECT_NEAR(slope, c.slope, 0.25);
    // No octave strays from the line: the shape holds over the whole range
    // (the numbers come from a fixed seed, so the bounds need no margin for
    // chance between runs).
    const double mean = [&] {
      double s = 0;
      for (std::size_t i = 0; i < powers.size(); ++i) s += 10 * std::log10(powers[i]) - slope * i;
      return s / powers.size();
    }();
    for (std::size_t i = 0; i < powers.size(); ++i)
      EXPECT_NEAR(10 * std::log10(powers[i]) - slope * i, mean, 0.6) << "octave " << i;
  }
}

// The pink filter written out one section and one operation at a time, in
// the order the generator adds them, fed by the numbers one by one.
class PinkByHand {
 public:
  explicit PinkByHand(double rms) {
    constexpr int calibration = 1 << 17;
    double sum = 0;
    for (int k = 0; k < calibration; ++k) {
      const double v = unscaled();
      sum += v * v;
    }
    scale_ = rms / std::sqrt(sum / calibration);
  }
  double next() { return scale_ * unscaled(); }

 private:
  double unscaled() {
    static constexpr double pole[6] = {0.99886, 0.99332, 0.96900, 0.86650, 0.55000, -0.7616};
    static constexpr double gain[6] = {0.0555179, 0.0750759, 0.1538520,
                                       0.3104856, 0.5329522, -0.0168980};
    const double w = numbers_.next();
    for (int i = 0; i < 6; ++i) {
      const double kept = pole[i] * section_[i];
      const double fed = gain[i] * w;
      section_[i] = kept + fed;
    }
    const double even = (section_[0] + section_[2]) + section_[4];
    const double odd = (section_[1] + section_[3]) + section_[5];
    const double direct = delayed_ + w * 0.5362;
    delayed_ = w * 0.115926;
    return (even + odd) + direct;
  }
  GaussianNumbers numbers_;
  double section_[6] = {};
  double delayed_ = 0;
  double scale_ = 1;
};

// Millions of samples at several levels, asked in pieces of every kind of
// length: the generator's vector lanes (and the version it picks for the
// processor) give these very bits, with no multiply and add fused anywhere.
TEST(NoiseSpectra, PinkIsTheFilterBitForBit) {
  const std::size_t pieces[] = {1, 3, 1024, 7, 16384, 100000, 2, 65536};
  for (double rms : {0.1, 0.05, 1e-3}) {
    SCOPED_TRACE(rms);
    auto pink = makePinkNoise(rms);
    PinkByHand byHand(rms);
    std::size_t sample = 0, differing = 0;
    for (int round = 0; round < 8; ++round) {
      for (std::size_t n : pieces) {
        std::vector<double> v(n);
        pink->render({0, {44100}}, n, v.data());
        for (double x : v) {
          const double expected = byHand.next();
          if (std::memcmp(&x, &expected, sizeof x) != 0 && differing++ == 0)
            ADD_FAILURE() << "first difference at sample " << sample;
          ++sample;
        }
      }
    }
    EXPECT_EQ(differing, 0u) << "of " << sample;
  }
}

TEST(NoiseSpectra, LevelIsTheAskedRmsAtEveryLevel) {
  for (double rms : {1e-3, 0.05, 0.7}) {
    for (auto& source : {makePinkNoise(rms), makeWhiteNoise(rms)}) {
      std::vector<double> v(1 << 18);
      source->render({3000000, {44100}}, v.size(), v.data());
      double sum = 0;
      for (double x : v) sum += x * x;
      EXPECT_NEAR(std::sqrt(sum / v.size()), rms, rms * 0.02) << rms;
    }
  }
}

}  // namespace
