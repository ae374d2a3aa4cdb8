#pragma once
// The axes of the spectrum plot drawn: the logarithmic frequency axis with
// its labels and grid, and the labelled divisions of the amplitude axis
// (plot_mapping places them). They take the scale and the limits as
// parameters, so every plot of the suite shares them.

// The frequency labels under the plot, in the colour set.
void drawFrequencyLabels(double pixelsPerDecade);
// The end labels and the labels of the divisions left of the plot, "%3d".
void drawYLabels(int yMax, int yMin, int divisions);
// The dotted grid: a line at every 1..9 × 10^i Hz and at every division.
void drawPlotGrid(int divisions, double pixelsPerDecade);
