#pragma once
// The sine test tone of the OPL chip.
#include <cstdint>

void writeOpl(std::uint8_t reg, std::uint8_t value);
// mode 1 clear and start, 0 start or retune, -1 clear only.
void setTestTone(std::int16_t mode, double frequency, double level);
