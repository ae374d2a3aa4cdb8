#pragma once
// The axes of the spectrum plot: the logarithmic frequency axis with its
// labels and grid, and the labelled divisions of the amplitude axis. They
// take the limits as parameters, so every plot of the suite shares them.
#include <cstdint>

// The divisions of an amplitude axis from yMin to yMax. A range too small
// for any division gives 0 (only the end labels); a linear range beyond
// seven divisions of 500 goes on along the 1-2-5 series.
std::int16_t yDivisionsOf(int yMax, int yMin, bool logAxis);

// Row of the intermediate label i of divisions (absolute screen row).
int divisionRow(int i, int divisions);

// The frequency labels under the plot, in the colour set.
void drawFrequencyLabels();
// The end labels and the labels of the divisions left of the plot, "%3d".
void drawYLabels(int yMax, int yMin, int divisions);
// The dotted grid: a line at every 1..9 × 10^i Hz and at every division.
void drawPlotGrid(int divisions);
