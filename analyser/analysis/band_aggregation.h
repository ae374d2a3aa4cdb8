#pragma once
// Line powers summed into the bands of the grid, and the bands of block
// after block averaged.
#include <cstdint>
#include <vector>

#include "analyser/analysis/band_grid.h"

// Where the band from fl to fu Hz lies on the lines, which the powers do not
// change: its edge lines and what they count with.
struct BandEdges {
  int lo, hi;
  double width;              // fu - fl, for a band inside one line
  double lowPart, highPart;  // of the edge lines' intervals inside the band
};

// The bands' edges kept with what they came from (the grid's centres and
// spacing, the lines), compared bit for bit, and worked out again only when
// that differs: block after block only the powers change. The cache changes
// no result; whoever aggregates block after block owns it.
struct BandEdgeCache {
  double df = 0.0, h = 0.0;
  int lastLine = -1, firstBand = 0, bandCount = 0;
  std::vector<double> centre;
  std::vector<BandEdges> edges;
};

// bandPower[grid.firstBand .. grid.bandCount - 1] from the powers of lines 0
// to lineCount - 1, each band at least floor, the bands' edges through
// edges. An empty grid or no lines leave bandPower as it is.
void aggregateBands(const double* linePower, unsigned lineCount, const BandGrid& grid, double floor,
                    double* bandPower, BandEdgeCache& edges);

// Folds the block's bandPower into averagedPower over the grid's bands
// (firstBand .. bandCount - 1), linearly in power: n blocks are already in
// it; n = 0 starts anew from bandPower, otherwise bandPower joins the mean
// with weight 1 / (n + 1).
void averageBands(const double* bandPower, const BandGrid& grid, std::int16_t n,
                  double* averagedPower);
