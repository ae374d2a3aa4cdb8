#include "emulator/signal_generators.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    for (std::size_t k = 0; k < n; ++k) volts[k] = rms_ * numbers_.next();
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
    double sum = 0;
    for (int k = 0; k < calibrationSamples; ++k) {
      double v = filtered();
      sum += v * v;
    }
    scale_ = rms / std::sqrt(sum / calibrationSamples);
  }
  void render(double, double, std::size_t n, double* volts) override {
    for (std::size_t k = 0; k < n; ++k) volts[k] = scale_ * filtered();
  }

 private:
  double filtered() {
    double w = numbers_.next();
    b_[0] = 0.99886 * b_[0] + w * 0.0555179;
    b_[1] = 0.99332 * b_[1] + w * 0.0750759;
    b_[2] = 0.96900 * b_[2] + w * 0.1538520;
    b_[3] = 0.86650 * b_[3] + w * 0.3104856;
    b_[4] = 0.55000 * b_[4] + w * 0.5329522;
    b_[5] = -0.7616 * b_[5] - w * 0.0168980;
    double v = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362;
    b_[6] = w * 0.115926;
    return v;
  }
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
