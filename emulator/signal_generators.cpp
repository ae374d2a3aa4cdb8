#include "emulator/signal_generators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "emulator/gaussian_numbers.h"

namespace {

class Silence : public SignalSource {
 public:
  void render(const SampleMoments&, std::size_t n, double* volts) override {
    std::fill(volts, volts + n, 0.0);
  }
  bool silent() const override { return true; }
  bool alikeInAnyPieces() const override { return true; }
};

// Position inside the period at a moment, 0 <= phase < 1, computed so that
// long runs keep their precision.
double phaseAt(double hz, double seconds) {
  double cycles = hz * seconds;
  // Below 2^52 truncation through an integer gives floor exactly, without a
  // library call per sample; beyond it every double is whole.
  if (!(std::fabs(cycles) < 4503599627370496.0)) return cycles - std::floor(cycles);
  double whole = static_cast<double>(static_cast<std::int64_t>(cycles));
  if (whole > cycles) whole -= 1.0;
  return cycles - whole;
}

class Sine : public SignalSource {
 public:
  Sine(double hz, double rms) : hz_(hz), peak_(rms * std::numbers::sqrt2) {}
  // The first sample from the library's sine, the others by turning that
  // point on the circle one sample's angle at a time: a library sine per
  // sample would cost more than everything else the card does. Over one
  // render (at most a block) the rotation stays within about 1e-13 of the
  // library's values, far below the converter's last count, and every render
  // starts afresh from the phase of its own moment.
  void render(const SampleMoments& at, std::size_t n, double* volts) override {
    const double start = at.startSeconds(), rate = at.rate.hz();
    const double angle = 2 * std::numbers::pi * phaseAt(hz_, start);
    const double step = 2 * std::numbers::pi * hz_ / rate;
    double s = std::sin(angle), c = std::cos(angle);
    const double stepSin = std::sin(step), stepCos = std::cos(step);
    for (std::size_t k = 0; k < n; ++k) {
      volts[k] = peak_ * s;
      const double nextS = s * stepCos + c * stepSin;
      c = c * stepCos - s * stepSin;
      s = nextS;
    }
  }

 private:
  double hz_, peak_;
};

class Square : public SignalSource {
 public:
  Square(double hz, double rms) : hz_(hz), level_(rms) {}
  void render(const SampleMoments& at, std::size_t n, double* volts) override {
    const double start = at.startSeconds(), rate = at.rate.hz();
    for (std::size_t k = 0; k < n; ++k)
      volts[k] = phaseAt(hz_, start + k / rate) < 0.5 ? level_ : -level_;
  }

 private:
  double hz_, level_;
};

class WhiteNoise : public SignalSource {
 public:
  explicit WhiteNoise(double rms) : rms_(rms) {}
  void render(const SampleMoments&, std::size_t n, double* volts) override {
    numbers_.generate(n, [&](std::size_t k, double w) { volts[k] = rms_ * w; });
  }
  bool alikeInAnyPieces() const override { return true; }

 private:
  double rms_;
  GaussianNumbers numbers_;
};

// White noise through a fixed filter with a 1/f power slope (sum of
// first-order sections), scaled to the asked RMS by a measurement of the
// filter's own output at start. The six recursive sections run side by
// side in one vector of eight lanes (the last two stay 0), which is one
// register with AVX-512, two with AVX2. Their recursion is the one chain a
// sample waits on, so it runs alone over a stretch of samples, keeping each
// sample's sections; the sums across them, the direct section and the
// scaling follow over the whole stretch, in the same order of additions.
using Sections = double __attribute__((vector_size(64)));

struct PinkFilter {
  Sections sections;  // 0 .. 3 the slow sections, 4 and 5 the fast ones
  double lastWhite;   // the white number of the sample before, for the direct section
};

constexpr std::size_t pinkStretch = 256;

// For eight samples' sections x[0 .. 7], (s0 + s2) + s4 plus (s1 + s3) + s5
// of each, in one vector: the eight rows turned into columns, pairs of rows
// interleaved, then pairs of pairs, then the two fours.
#define KOR_EVENS(a, b) __builtin_shufflevector(a, b, 0, 8, 2, 10, 4, 12, 6, 14)
#define KOR_ODDS(a, b) __builtin_shufflevector(a, b, 1, 9, 3, 11, 5, 13, 7, 15)
#define KOR_OUTER(a, b) __builtin_shufflevector(a, b, 0, 1, 8, 9, 4, 5, 12, 13)
#define KOR_INNER(a, b) __builtin_shufflevector(a, b, 2, 3, 10, 11, 6, 7, 14, 15)
#define KOR_FIRST(a, b) __builtin_shufflevector(a, b, 0, 1, 2, 3, 8, 9, 10, 11)
#define KOR_SECOND(a, b) __builtin_shufflevector(a, b, 4, 5, 6, 7, 12, 13, 14, 15)
[[gnu::always_inline]] inline void sumsOfEight(const Sections* x, Sections& sums) {
  // Sections 0, 2, 4, 6 (1, 3, 5, 7) of rows 0 and 1, 2 and 3, ...
  const Sections even01 = KOR_EVENS(x[0], x[1]), even23 = KOR_EVENS(x[2], x[3]);
  const Sections even45 = KOR_EVENS(x[4], x[5]), even67 = KOR_EVENS(x[6], x[7]);
  const Sections odd01 = KOR_ODDS(x[0], x[1]), odd23 = KOR_ODDS(x[2], x[3]);
  const Sections odd45 = KOR_ODDS(x[4], x[5]), odd67 = KOR_ODDS(x[6], x[7]);
  // Sections 0 and 4 (1 and 5), and 2 (3), of rows 0 .. 3 and of rows 4 .. 7.
  const Sections low04 = KOR_OUTER(even01, even23), high04 = KOR_OUTER(even45, even67);
  const Sections low2 = KOR_INNER(even01, even23), high2 = KOR_INNER(even45, even67);
  const Sections low15 = KOR_OUTER(odd01, odd23), high15 = KOR_OUTER(odd45, odd67);
  const Sections low3 = KOR_INNER(odd01, odd23), high3 = KOR_INNER(odd45, odd67);
  const Sections s0 = KOR_FIRST(low04, high04), s4 = KOR_SECOND(low04, high04);
  const Sections s1 = KOR_FIRST(low15, high15), s5 = KOR_SECOND(low15, high15);
  const Sections s2 = KOR_FIRST(low2, high2), s3 = KOR_FIRST(low3, high3);
  sums = ((s0 + s2) + s4) + ((s1 + s3) + s5);
}
#undef KOR_EVENS
#undef KOR_ODDS
#undef KOR_OUTER
#undef KOR_INNER
#undef KOR_FIRST
#undef KOR_SECOND

// n scaled samples of the filter fed by the numbers; with the lanes built,
// one version for processors with AVX-512, one with AVX2 and one for the
// others, chosen when the program starts.
#ifdef KOR_LANES
[[gnu::target_clones("arch=x86-64-v4", "avx2", "default")]]
#endif
void renderPink(PinkFilter& kept, GaussianNumbers& numbers, double scale, std::size_t n,
                double* volts) {
  static constexpr Sections pole = {0.99886, 0.99332, 0.96900, 0.86650, 0.55000, -0.7616, 0, 0};
  static constexpr Sections gain = {0.0555179, 0.0750759,  0.1538520, 0.3104856,
                                    0.5329522, -0.0168980, 0,         0};
  Sections sectionsOf[pinkStretch];  // each sample's sections
  double white[pinkStretch + 1];     // white[k + 1] feeds sample k
  Sections s = kept.sections;        // in a register meanwhile
  white[0] = kept.lastWhite;
  for (std::size_t done = 0; done < n; done += pinkStretch) {
    const std::size_t m = std::min(pinkStretch, n - done);
    numbers.generate(m, [&](std::size_t k, double w) {
      const Sections fed = {w, w, w, w, w, w, w, w};
      s = pole * s + gain * fed;
      sectionsOf[k] = s;
      white[k + 1] = w;
    });
    std::size_t k = 0;
    for (; k + 8 <= m; k += 8) {
      Sections sum, before, now;
      sumsOfEight(sectionsOf + k, sum);
      std::memcpy(&before, white + k, sizeof before);
      std::memcpy(&now, white + k + 1, sizeof now);
      const Sections v = scale * (sum + (before * 0.115926 + now * 0.5362));
      std::memcpy(volts + done + k, &v, sizeof v);
    }
    for (; k < m; ++k) {
      const Sections& x = sectionsOf[k];
      const double even = (x[0] + x[2]) + x[4], odd = (x[1] + x[3]) + x[5];
      const double direct = white[k] * 0.115926 + white[k + 1] * 0.5362;
      volts[done + k] = scale * ((even + odd) + direct);
    }
    white[0] = white[m];
  }
  kept.sections = s;
  kept.lastWhite = white[0];
}

class PinkNoise : public SignalSource {
 public:
  explicit PinkNoise(double rms) {
    constexpr int calibrationSamples = 1 << 17;
    std::vector<double> v(calibrationSamples);
    render({}, v.size(), v.data());
    double sum = 0;
    for (double x : v) sum += x * x;
    scale_ = rms / std::sqrt(sum / calibrationSamples);
  }
  void render(const SampleMoments&, std::size_t n, double* volts) override {
    renderPink(filter_, numbers_, scale_, n, volts);
  }
  bool alikeInAnyPieces() const override { return true; }

 private:
  GaussianNumbers numbers_;
  PinkFilter filter_{};
  double scale_ = 1;
};

}  // namespace

std::unique_ptr<SignalSource> makeSilence() {
  return std::make_unique<Silence>();
}
std::unique_ptr<SignalSource> makeSine(double hz, double rms) {
  return std::make_unique<Sine>(hz, rms);
}
std::unique_ptr<SignalSource> makeSquare(double hz, double rms) {
  return std::make_unique<Square>(hz, rms);
}
std::unique_ptr<SignalSource> makeWhiteNoise(double rms) {
  return std::make_unique<WhiteNoise>(rms);
}
std::unique_ptr<SignalSource> makePinkNoise(double rms) {
  return std::make_unique<PinkNoise>(rms);
}
