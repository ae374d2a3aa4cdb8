#pragma once
// Line powers summed into the bands of the grid.
#include "analyser/analysis/band_grid.h"

// bandPower[grid.firstBand .. grid.bandCount - 1] from the powers of lines 0
// to lineCount - 1, each band at least floor. An empty grid or no lines
// leave bandPower as it is.
void aggregateBands(const double* linePower, unsigned lineCount, const BandGrid& grid, double floor,
                    double* bandPower);
