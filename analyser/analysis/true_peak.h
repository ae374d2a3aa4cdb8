#pragma once
// The largest magnitude of a sampled signal between its samples too: the
// signal is interpolated by a windowed sinc at quarter-sample steps around
// every sample pair that could hold a new largest value, and the largest
// interpolated point is refined by a parabola. A pair is looked at once the
// kernel's half-width (and one) of samples after it has arrived, so results
// lag by that many samples.
#include <algorithm>
#include <array>
#include <cmath>

class InterSamplePeak {
 public:
  InterSamplePeak();
  // One sample; returns the largest magnitude found in the pair that has
  // just become evaluable (0 when it could hold nothing above threshold).
  double step(double x, double threshold) {
    newest_ = (newest_ + 1) & mask;
    history_[newest_] = history_[newest_ + historySize] = x;
    // A top of the signal between the two samples makes the nearer of them
    // a top of the samples as well (for anything below about a quarter of
    // the rate, and nearly always above): other pairs hold no new largest
    // value. Between samples a signal below 0.45 of the rate rises at most
    // about sixfold above the larger of two neighbours.
    const double before = std::fabs(at(lag + 1)), first = std::fabs(at(lag)),
                 second = std::fabs(at(lag - 1)), after = std::fabs(at(lag - 2));
    if (!((first >= before && first >= second) || (second >= first && second >= after))) return 0.0;
    if (std::max(first, second) * 6.5 <= threshold) return 0.0;
    return evaluatePair(std::max(first, second), threshold);
  }
  void clear();

  static constexpr int halfWidth = 12;
  static constexpr int phases = 4;
  // Samples from the newest back to the start of the pair evaluated: the
  // point a quarter step after the pair reaches the newest sample.
  static constexpr int lag = halfWidth + 1;

 private:
  using Kernel = std::array<double, 2 * halfWidth>;
  double evaluatePair(double larger, double threshold) const;
  // The history is kept twice over, one copy after the other, so that the
  // samples back from the newest lie in a row.
  const double* oldestOf(int pairStart) const {
    return &history_[newest_ + historySize - (pairStart + halfWidth - 1)];
  }
  double at(int fromNewest) const { return history_[newest_ + historySize - fromNewest]; }
  double interpolate(int pairStart, int phase) const;
  double quickMiddle(int pairStart, double& error) const;

  static constexpr int historySize = 64;
  static constexpr int mask = historySize - 1;
  // kernel_[p][k]: weight of sample k - halfWidth + 1 for the point p / phases
  // after sample 0.
  std::array<Kernel, phases> kernel_{};
  std::array<double, 2 * historySize> history_{};
  int newest_ = 0;
};
