#pragma once
// The largest magnitude of a sampled signal between its samples too: the
// signal is interpolated by a windowed sinc at quarter-sample steps around
// every sample pair that could hold a new largest value, and the largest
// interpolated point is refined by a parabola. A pair is looked at once the
// kernel's half-width (and one) of samples after it has arrived, so results
// lag by that many samples.
#include <array>

class InterSamplePeak {
 public:
  InterSamplePeak();
  // One sample; returns the largest magnitude found in the pair that has
  // just become evaluable (0 when it could hold nothing above threshold).
  double step(double x, double threshold);
  void clear();

  static constexpr int halfWidth = 12;
  static constexpr int phases = 4;
  // Samples from the newest back to the start of the pair evaluated: the
  // point a quarter step after the pair reaches the newest sample.
  static constexpr int lag = halfWidth + 1;

 private:
  double evaluatePair(double threshold) const;
  double at(int fromNewest) const { return history_[(newest_ - fromNewest) & mask]; }
  double interpolate(int pairStart, int phase) const;

  static constexpr int historySize = 64;
  static constexpr int mask = historySize - 1;
  // kernel_[p][k]: weight of sample k - halfWidth + 1 for the point p / phases
  // after sample 0.
  std::array<std::array<double, 2 * halfWidth>, phases> kernel_{};
  std::array<double, historySize> history_{};
  int newest_ = 0;
};
