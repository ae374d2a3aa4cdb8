#pragma once
// The largest magnitude of a sampled signal between its samples too: the
// signal is interpolated by a windowed sinc at quarter-sample steps around
// every sample pair that could hold a new largest value, and the largest
// interpolated point is refined by a parabola. A pair is looked at once the
// kernel's half-width (and one) of samples after it has arrived, so results
// lag by that many samples.
//
// Samples come in stretches: as they arrive, the pairs that could hold
// anything above a least threshold are listed (beginStretch, arrive), then
// evaluated one by one against the threshold of their time (evaluate), and
// the stretch is done (advance).
#include <algorithm>
#include <array>
#include <cmath>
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

  // The pairs of a stretch that could hold more than least, listed as its
  // samples arrive: at[k] the sample at whose arrival the pair became
  // evaluable. A pair below least needs no evaluation.
  struct Candidates {
    double least;
    double largest;  // the largest magnitude a pair of the stretch reaches to
    unsigned count = 0;
    std::array<std::uint16_t, stretch> at;
  };
  Candidates beginStretch(double least) const;
  // Sample i of the stretch. A top of the signal between the two samples
  // makes the nearer of them a top of the samples as well (for anything
  // below about a quarter of the rate, and nearly always above): other pairs
  // hold no new largest value. Between samples a signal below 0.45 of the
  // rate rises at most about sixfold above the larger of two neighbours.
  // Without branches.
  void arrive(unsigned i, double x, Candidates& list) {
    double* newest = &samples_[kept + i];
    *newest = x;
    const double before = std::fabs(newest[-(lag + 1)]), first = std::fabs(newest[-lag]),
                 second = std::fabs(newest[-(lag - 1)]), after = std::fabs(newest[-(lag - 2)]);
    const bool top =
        ((first >= before) & (first >= second)) | ((second >= first) & (second >= after));
    list.at[list.count] = static_cast<std::uint16_t>(i);
    list.count += top & !(std::max(first, second) * 6.5 <= list.least);
    list.largest = std::max(list.largest, std::fabs(x));
  }
  // The largest magnitude in the pair that became evaluable at sample i of
  // the stretch listed, 0 when it could hold nothing above threshold.
  double evaluate(unsigned i, double threshold, const Candidates& list) const;
  // The end of a stretch of count samples.
  void advance(unsigned count);

 private:
  using Kernel = std::array<double, 2 * halfWidth>;
  // What the newest sample reaches back to: the kernel's half-width before
  // the quarter step ahead of the pair.
  static constexpr int kept = lag + 1 + halfWidth;

  double evaluatePair(const double* newest, double larger, double threshold, double largest) const;
  // The history from the pair that starts pairStart samples before the newest
  // on, halfWidth samples each side, from the oldest.
  static const double* oldestOf(const double* newest, int pairStart) {
    return newest - (pairStart + halfWidth - 1);
  }
  double interpolate(const double* newest, int pairStart, int phase) const;
  double quickMiddle(const double* newest, int pairStart, double largest, double& error) const;

  // kernel_[p][k]: weight of sample k - halfWidth + 1 for the point p / phases
  // after sample 0.
  std::array<Kernel, phases> kernel_{};
  double middleKernelMagnitude_ = 0;  // the sum of the midpoint's weights' magnitudes
  // The last kept samples of the stretches before, then the stretch.
  std::array<double, kept + stretch> samples_{};
};
