#pragma once
// The triggered time-signal view.
#include <cstdint>

void timeSignalStep(std::int16_t n);
void drawTimeTrace(std::int16_t color);
