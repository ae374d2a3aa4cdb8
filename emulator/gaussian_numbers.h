#pragma once
// Standard normal numbers for the noise generators: xorshift64* for the bits
// and the ziggurat method of 256 layers for the shape, so that the same seed
// gives the same numbers on every machine and a number costs a few
// nanoseconds (no logarithm or sine except in the rare slow cases).
#include <cstddef>
#include <cstdint>

class GaussianNumbers {
 public:
  double next();
  void fill(double* numbers, std::size_t n);

 private:
  std::uint64_t bits();
  double uniform();  // in (0, 1]
  // Beyond the base layer's edge, by Marsaglia's exponential rejection.
  double tail(bool negative);
  std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};
