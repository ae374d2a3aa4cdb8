#pragma once
// Mean removal, time window and scaling of the block in sampleBuffer into
// fftRe/fftIm.
#include <cstdint>

// The corrected weight of sample i of n for windowType 0 Uniform, 1 Hanning,
// 2 Hamming, 3 Blackman (four-term Blackman-Harris); periodic over n.
double windowWeight(std::int16_t windowType, unsigned i, unsigned n);
// Removes the mean (sample 0 of sampleBuffer takes the truncated mean), applies
// the window and scales so that a full-scale sine sums to a power of 1.
void windowAndScale(std::int16_t windowType);
