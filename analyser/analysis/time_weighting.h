#pragma once
// The sound level meter's exponential time weighting: the squared,
// frequency-weighted signal through a first-order average, sample by sample,
// exactly as the continuous average of a signal held over each sample.
#include <cmath>

constexpr double fastTimeConstant = 0.125;  // F, seconds
constexpr double slowTimeConstant = 1.0;    // S

// The average's coefficients at a rate: the new value is keep() times the
// value plus share() times the square, what is kept and the step towards
// the square apart, so that one sample waits on the one before by a
// product and a sum only.
class ExponentialAverage {
 public:
  ExponentialAverage(double timeConstant, double sampleRate)
      : step_(-std::expm1(-1.0 / (timeConstant * sampleRate))),
        keep_(std::exp(-1.0 / (timeConstant * sampleRate))) {}
  double keep() const { return keep_; }
  double share() const { return step_; }

 private:
  double step_, keep_;
};
