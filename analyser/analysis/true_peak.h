#pragma once
// The largest magnitude of a sampled signal between its samples too: the
// signal is interpolated by a windowed sinc at quarter-sample steps around
// every sample pair that could hold a new largest value, and the largest
// interpolated point is refined by a parabola. A pair is looked at once the
// kernel's half-width (and one) of samples after it has arrived, so results
// lag by that many samples.
//
// Samples come in stretches: written to input(), then the pairs that could
// hold anything above a least threshold are listed (candidates), evaluated
// one by one against the threshold of their time (evaluate), and the
// stretch is done (advance).
#include <array>
#include <cstdint>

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
  static constexpr unsigned stretch = 256;

  // Room for up to stretch samples of the next stretch.
  double* input() { return &samples_[kept]; }
  // The samples i of the stretch of count at whose arrival a pair becomes
  // evaluable that could hold more than least, in order, into found;
  // returns how many. A pair below that needs no evaluation.
  unsigned candidates(unsigned count, double least, std::uint16_t* found);
  // The largest magnitude in the pair that became evaluable at sample i of
  // the stretch, 0 when it could hold nothing above threshold.
  double evaluate(unsigned i, double threshold) const;
  // The end of a stretch of count samples.
  void advance(unsigned count);

 private:
  using Kernel = std::array<double, 2 * halfWidth>;
  // What the newest sample reaches back to: the kernel's half-width before
  // the quarter step ahead of the pair.
  static constexpr int kept = lag + 1 + halfWidth;

  double evaluatePair(const double* newest, double larger, double threshold) const;
  // The history from the pair that starts pairStart samples before the newest
  // on, halfWidth samples each side, from the oldest.
  static const double* oldestOf(const double* newest, int pairStart) {
    return newest - (pairStart + halfWidth - 1);
  }
  double interpolate(const double* newest, int pairStart, int phase) const;
  double quickMiddle(const double* newest, int pairStart, double& error) const;

  // kernel_[p][k]: weight of sample k - halfWidth + 1 for the point p / phases
  // after sample 0.
  std::array<Kernel, phases> kernel_{};
  double middleKernelMagnitude_ = 0;  // the sum of the midpoint's weights' magnitudes
  double largest_ = 0;                // the largest magnitude of the stretch and before
  // The last kept samples of the stretches before, then the stretch.
  std::array<double, kept + stretch> samples_{};
};
