#pragma once
// The sound level meter's frequency weightings A, C and Z as digital filters
// at a given sampling rate. A and C follow the analog networks of their
// definition (real poles at 20.6, 107.7, 737.9 and 12194 Hz, 0 dB at 1 kHz):
// the high-pass part through the bilinear transform, and one fitted section
// of the third order that restores what the transform bends near the
// Nyquist frequency (the 12194 Hz poles above all). Z passes the signal.
#include <array>
#include <cstddef>
#include <stdexcept>

#include "analyser/analysis/filter_section.h"

enum class FrequencyWeighting { a, c, z };

// The magnitude of the analog network at hz, 1.0 at 1 kHz.
double analogWeightingGain(FrequencyWeighting weighting, double hz);

class WeightingFilter {
 public:
  WeightingFilter(FrequencyWeighting weighting, double sampleRate);
  double step(double x) {
    for (int i = 0; i < count_; ++i) x = sections_[i].step(x);
    return x;
  }
  void clear();
  // The digital filter's magnitude at hz.
  double gainAt(double hz) const;
  // Its sections, then sections that pass the signal, count in all (four
  // hold both A and C); a filter of more sections is a logic error.
  template <std::size_t count>
  std::array<FilterSection, count> paddedSections() const {
    if (count_ > static_cast<int>(count)) throw std::logic_error("weighting filter sections");
    std::array<FilterSection, count> padded{};
    for (int i = 0; i < count_; ++i) padded[i] = sections_[i];
    return padded;
  }

 private:
  static constexpr int mostSections = 4;
  std::array<FilterSection, mostSections> sections_{};
  int count_ = 0;
  double rate_;
};
