#pragma once
// The in-place radix-2 forward transform of fftRe/fftIm.

// Transforms the setup.blockSize points of fftRe/fftIm in place: unnormalised,
// kernel e^(-j 2 pi n k / N), lines in natural order. Block sizes that are not
// a power of two from 2 to 16384 leave the arrays untouched.
void fft();
// The same transform one butterfly at a time, as it runs on a processor
// without AVX2 (and for fewer than 64 points); same results bit for bit.
void fftWithoutLanes();
