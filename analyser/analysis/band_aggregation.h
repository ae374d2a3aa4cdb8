#pragma once
// Line powers summed into the bands of the grid, and the bands of block
// after block averaged.
#include <cstdint>

#include "analyser/analysis/band_grid.h"

// bandPower[grid.firstBand .. grid.bandCount - 1] from the powers of lines 0
// to lineCount - 1, each band at least floor. An empty grid or no lines
// leave bandPower as it is.
void aggregateBands(const double* linePower, unsigned lineCount, const BandGrid& grid, double floor,
                    double* bandPower);

// Folds the block's bandPower into averagedPower over the grid's bands
// (firstBand .. bandCount - 1), linearly in power: n blocks are already in
// it; n = 0 starts anew from bandPower, otherwise bandPower joins the mean
// with weight 1 / (n + 1).
void averageBands(const double* bandPower, const BandGrid& grid, std::int16_t n,
                  double* averagedPower);
