#pragma once
// The powers of all lines of the transform in one pass, ahead of the bands.

// power[i] = fftRe[i]^2 + fftIm[i]^2 in double, the very value linePower(i)
// gives, for 0 <= i < count.
void computeLinePowers(unsigned count, double* power);
