#pragma once
// Input selection and level on the mixer, and the calibration lookup.
#include <cstdint>

extern double zeroDbVolts;  // volts of band power 1 at the current setting, 1.0 uncalibrated

void setLevelRange(std::int16_t mic);
void applyInputSettings(std::int16_t mic, std::int16_t level);
