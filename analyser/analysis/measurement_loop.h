#pragma once
// The measurement loop and the level meter.
#include <cstdint>

extern std::int16_t overload;

void acquireWithLevel(std::int16_t count);
void runMeasurement();
