#pragma once
// The spectrum curve, the compare curve and the Max/Avg readout, from the
// analyser's records: the bands, the setup's axis and the input's volts.
#include <cstdint>

#include "analyser/analysis/plot_curve.h"

// The measured curve (drawn by XOR, so a second draw removes it) or the
// compare curve.
void drawSpectrumCurve(bool compare);
// The new block joins the average (accumulateAverage), the readout and the
// curve show the average so far.
void updateSpectrumDisplay(std::int16_t n);
// The segments of the measured curve as it is drawn now, and of the held
// curve through powers, drawn as the measured one is (held at the floor,
// divided by the reference while it applies, at the input's volts); each
// returns their number.
int measuredCurveSegments(CurveSegment* segments);
int heldCurveSegments(double* powers, CurveSegment* segments);
// Empties the Max/Avg readout field above the plot.
void clearReadout();
