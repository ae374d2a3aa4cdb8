#pragma once
// The window step four samples at a time in double lanes (AVX2), with the
// same results bit for bit as one sample at a time.
#include <cstdint>

// The sum of the first n samples (n a multiple of 8), 16-bit signed or 8-bit
// unsigned.
long long sampleSumInLanes(const std::uint8_t* samples, unsigned n, bool sixteenBit);
// re[i] = (s[i] - mean) * weight[i] * reciprocal rounded to float, im[i] = 0,
// for the first n samples (n a multiple of 8).
void scaleInLanes(const std::uint8_t* samples, unsigned n, bool sixteenBit, double mean,
                  const double* weight, double reciprocal, float* re, float* im);
