#pragma once
// The bit reversal of the transform together with its first three stages,
// in place, in lanes (AVX2).
#include "analyser/analysis/fft_tables.h"

// n a power of two, 64 to maxFftPoints.
void reorderWithFirstStages(float* re, float* im, unsigned n, const FftTables& tables);
