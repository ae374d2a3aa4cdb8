#pragma once
// The measurement loop: blocks until the averages are done or the stop key.
#include "analyser/analysis/peak_hold.h"

// The peak hold, its owner's, begins again and follows the blocks. With the
// level meter on, every sample is metered and logged to KORVAN.LEV.
void runMeasurement(PeakHold& hold, bool withLevelMeter = false);
