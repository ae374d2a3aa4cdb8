#pragma once
// The powers of the lines of the transform, ahead of the bands.

// re^2 + im^2 in double.
double linePower(float re, float im);
// power[i] = linePower(re[i], im[i]) for 0 <= i < count, in one pass.
void computeLinePowers(const float* re, const float* im, unsigned count, double* power);
