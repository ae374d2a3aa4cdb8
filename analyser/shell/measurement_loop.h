#pragma once
// The measurement loop: blocks until the averages are done or the stop key.

// With the level meter on, every sample is metered and logged to KORVAN.LEV.
void runMeasurement(bool withLevelMeter = false);
