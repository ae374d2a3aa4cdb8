#pragma once
// The measurement loop: blocks until the averages are done or the stop key.
#include "analyser/analysis/peak_hold.h"

// The peak hold, its owner's, begins again and follows the blocks.
void runMeasurement(PeakHold& hold);
