#pragma once
// Rows 5 and 6: the base port, from the BLASTER variable or found by a
// search, and the mixer port, from the variable or assumed equal to the base
// port (KORSET never touches the mixer).
#include <cstdint>

constexpr std::uint16_t firstScannedPort = 0x200;
constexpr std::uint16_t lastScannedPort = 0x350;

// Tries a DSP reset at every port from 0x200 to 0x350 in steps of 1; the
// first port that answers, or 0.
std::uint16_t scanBasePort();
// Sets soundCard.basePort and shows it; halts when no card answers.
void probeBasePort();
// Sets soundCard.mixerPort and shows it.
void probeMixerPort();
