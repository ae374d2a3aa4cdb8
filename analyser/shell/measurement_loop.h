#pragma once
// The measurement loop: blocks until the averages are done or the stop key.

void runMeasurement();
