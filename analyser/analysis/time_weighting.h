#pragma once
// The sound level meter's exponential time weighting: the squared,
// frequency-weighted signal through a first-order average, sample by sample,
// exactly as the continuous average of a signal held over each sample.
#include <cmath>

constexpr double fastTimeConstant = 0.125;  // F, seconds
constexpr double slowTimeConstant = 1.0;    // S

class ExponentialAverage {
 public:
  ExponentialAverage(double timeConstant, double sampleRate)
      : step_(-std::expm1(-1.0 / (timeConstant * sampleRate))) {}
  double step(double square) {
    value_ += step_ * (square - value_);
    return value_;
  }
  double value() const { return value_; }

 private:
  double step_;
  double value_ = 0.0;
};
