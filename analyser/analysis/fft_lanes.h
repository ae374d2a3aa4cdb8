#pragma once
// The transform four butterflies at a time in double lanes (AVX2), with the
// same results bit for bit as the plain radix-2 loop.
#include "analyser/analysis/fft_tables.h"

// Whether this processor has the lanes.
bool fftLanesAvailable();
// Transforms n points (16 to maxFftPoints) in place and returns true, or
// returns false without touching the arrays when an input is beyond 2^100 in
// magnitude or not a number, which the lanes' rounding does not cover.
bool fftInLanes(float* re, float* im, unsigned n, const FftTables& tables);
