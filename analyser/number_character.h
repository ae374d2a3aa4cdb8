#pragma once
// The characters a number entry field takes.
#include <cstdint>

// The character a number takes for key, or 0 when numbers do not take it.
// A comma is the decimal point as much of the world writes it: it enters as
// the point, so "0,0018" reads as 0.0018.
std::uint8_t numberCharacter(std::uint8_t key);
