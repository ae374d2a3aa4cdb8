#include "emulator/signal_generators.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "emulator/gaussian_numbers.h"

namespace {

class Silence : public SignalSource {
 public:
  void render(double, double, std::size_t n, double* volts) override {
    std::fill(volts, volts + n, 0.0);
  }
};

// Position inside the period at a moment, 0 <= phase < 1, computed so that
// long runs keep their precision.
double phaseAt(double hz, double seconds) {
  double cycles = hz * seconds;
  return cycles - std::floor(cycles);
}

class Sine : public SignalSource {
 public:
  Sine(double hz, double rms) : hz_(hz), peak_(rms * std::numbers::sqrt2) {}
  void render(double start, double rate, std::size_t n, double* volts) override {
    for (std::size_t k = 0; k < n; ++k)
      volts[k] = peak_ * std::sin(2 * std::numbers::pi * phaseAt(hz_, start + k / rate));
  }

 private:
  double hz_, peak_;
};

class Square : public SignalSource {
 public:
  Square(double hz, double rms) : hz_(hz), level_(rms) {}
  void render(double start, double rate, std::size_t n, double* volts) override {
    for (std::size_t k = 0; k < n; ++k)
      volts[k] = phaseAt(hz_, start + k / rate) < 0.5 ? level_ : -level_;
  }

 private:
  double hz_, level_;
};

class WhiteNoise : public SignalSource {
 public:
  explicit WhiteNoise(double rms) : rms_(rms) {}
  void render(double, double, std::size_t n, double* volts) override {
    numbers_.generate(n, [&](std::size_t k, double w) { volts[k] = rms_ * w; });
  }

 private:
  double rms_;
  GaussianNumbers numbers_;
};

// White noise through a fixed filter with a 1/f power slope (sum of
// first-order sections), scaled to the asked RMS by a measurement of the
// filter's own output at start.
class PinkNoise : public SignalSource {
 public:
  explicit PinkNoise(double rms) {
    constexpr int calibrationSamples = 1 << 17;
    std::vector<double> v(calibrationSamples);
    render(0, 0, v.size(), v.data());
    double sum = 0;
    for (double x : v) sum += x * x;
    scale_ = rms / std::sqrt(sum / calibrationSamples);
  }
  // The filter's state in locals, which the compiler keeps in registers.
  void render(double, double, std::size_t n, double* volts) override {
    double b0 = b_[0], b1 = b_[1], b2 = b_[2], b3 = b_[3], b4 = b_[4], b5 = b_[5], b6 = b_[6];
    numbers_.generate(n, [&](std::size_t k, double w) {
      b0 = 0.99886 * b0 + w * 0.0555179;
      b1 = 0.99332 * b1 + w * 0.0750759;
      b2 = 0.96900 * b2 + w * 0.1538520;
      b3 = 0.86650 * b3 + w * 0.3104856;
      b4 = 0.55000 * b4 + w * 0.5329522;
      b5 = -0.7616 * b5 - w * 0.0168980;
      volts[k] = scale_ * (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362);
      b6 = w * 0.115926;
    });
    b_[0] = b0, b_[1] = b1, b_[2] = b2, b_[3] = b3, b_[4] = b4, b_[5] = b5, b_[6] = b6;
  }

 private:
  GaussianNumbers numbers_;
  double b_[7] = {};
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
