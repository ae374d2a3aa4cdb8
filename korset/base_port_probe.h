#pragma once
// Row 5: the base port, from the BLASTER variable or found by a search.
#include <cstdint>

constexpr std::uint16_t firstScannedPort = 0x200;
constexpr std::uint16_t lastScannedPort = 0x350;

// Tries a DSP reset at every port from 0x200 to 0x350 in steps of 1; the
// first port that answers, or 0.
std::uint16_t scanBasePort();
// Sets soundCard.basePort and shows it; halts when no card answers.
void probeBasePort();
