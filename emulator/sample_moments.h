#pragma once
// The moments a recording samples at, exactly as the card holds them: the
// input command's moment in whole microseconds and the DSP's rate as its
// own fraction. Frame k of a render sounds at
// startMicroseconds / 1e6 + (firstFrame + k) * denominator / numerator
// seconds.
#include <cstdint>

// A rate as numerator / denominator Hz.
struct ExactRate {
  std::uint64_t numerator = 1, denominator = 1;
  double hz() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
  bool operator==(const ExactRate&) const = default;
};

struct SampleMoments {
  std::uint64_t startMicroseconds = 0;
  ExactRate rate{};
  std::uint64_t firstFrame = 0;

  // The first frame's moment in seconds, for sources that work in seconds.
  double startSeconds() const {
    return static_cast<double>(startMicroseconds) / 1e6 +
           static_cast<double>(firstFrame) / rate.hz();
  }
  // The same moments from frame frames on.
  SampleMoments after(std::uint64_t frames) const {
    return {startMicroseconds, rate, firstFrame + frames};
  }
};
