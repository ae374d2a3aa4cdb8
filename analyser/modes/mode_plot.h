#pragma once
// The plot a measurement mode starts on.

// A logarithmic -100 .. 0 dB plot without a measured curve: the y divisions
// computed, curveShown 0 and the measurement area redrawn.
void showFreshLogPlot();
