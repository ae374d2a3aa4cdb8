#pragma once
// Mean removal, time window and scaling of a block of samples into the
// transform's arrays.
#include <cstdint>

#include "analyser/analysis/sample_value.h"

enum class WindowType : std::int16_t { uniform, hanning, hamming, blackman };

// The corrected weight of sample i of n (Blackman: the four-term
// Blackman-Harris); periodic over n.
double windowWeight(WindowType window, unsigned i, unsigned n);
// From the n samples of the block: removes the mean (sample 0 of the block
// takes the truncated mean), applies the window and scales so that a
// full-scale sine sums to a power of 1, into re (im all 0). Blocks of 0 or
// more than maxFftPoints samples are left alone.
void windowAndScale(std::uint8_t* samples, SampleFormat format, WindowType window, unsigned n,
                    float* re, float* im);
