#pragma once
// FFT line powers summed into the bands of the grid.
#include <cstdint>

// fftRe[i]^2 + fftIm[i]^2 in double, for 0 <= i < blockSize / 2.
double linePower(std::int16_t i);
// bandPower[firstBand .. bandCount - 1] from the current FFT result, each band
// at least soundCard.powerFloor.
void aggregateBands();
