#pragma once
// The largest magnitude of a sampled signal between its samples too: the
// signal is interpolated by a windowed sinc at quarter-sample steps around
// every sample pair, and the largest interpolated point of the pair is
// refined by a parabola. A pair is looked at once the kernel's half-width
// (and one) of samples after it has arrived, so results lag by that many
// samples.
//
// Samples come in stretches: the caller writes a stretch's samples into
// stretchSamples(), finds the peaks of the pairs that became evaluable with
// them (findPeaks) and then ends the stretch (advance). Every pair is
// evaluated, in lanes, the same way whatever the stretches; only a stretch
// none of whose pairs can reach above a least value (the kernel's gain
// bound times the largest sample the pairs reach to) is passed over.
#include <array>
#include <cstdint>

#include "analyser/analysis/meter_lanes.h"

class InterSamplePeak {
 public:
  InterSamplePeak();
  // One sample; returns the peak of the pair that has just become evaluable
  // where it is above threshold, else 0.
  double step(double x, double threshold);
  void clear();

  static constexpr int halfWidth = FoldedKernel::halfWidth;
  static constexpr int phases = 4;
  // Samples from the newest back to the start of the pair evaluated: the
  // point a quarter step after the pair reaches the newest sample.
  static constexpr int lag = halfWidth + 1;
  static constexpr unsigned stretch = 256;

  // Where the next stretch's samples (up to stretch of them) go.
  double* stretchSamples() { return &samples_[kept]; }
  // The peaks of the count pairs that became evaluable with the stretch's
  // count samples, peakAt(i) that of sample i's pair. Returns the largest;
  // where that is not above least, the peaks may not have been evaluated.
  double findPeaks(unsigned count, double least);
  double peakAt(unsigned i) const { return peaks_[i]; }
  // The end of a stretch of count samples.
  void advance(unsigned count);

 private:
  // What the newest sample reaches back to: the quarter point behind the
  // pair (lag + 1 before the newest) is made of samples from halfWidth - 1
  // before it on.
  static constexpr int kept = lag + halfWidth;
  // The lanes work in eights: what they read past the stretch's end.
  static constexpr int slack = 8;

  FoldedKernel kernel_{};
  // The largest factor by which an interpolated point, and the parabola
  // through three of them, can exceed the largest sample it is made of.
  double gainBound_ = 0;
  // The last kept samples of the stretches before, then the stretch.
  std::array<double, kept + stretch + slack> samples_{};
  std::array<double, stretch> peaks_{};
};
