#pragma once
// The transform four butterflies at a time in double lanes (AVX2), with the
// same results bit for bit as the plain radix-2 loop.
#include "analyser/analysis/fft_tables.h"

// Transforms n points (a power of two, 64 to maxFftPoints) in place.
void fftInLanes(float* re, float* im, unsigned n, const FftTables& tables);
