#pragma once
// The characters a file name of the suite may hold.
#include <cstdint>

// The character a file name takes for key (letters in capitals), or 0 when
// file names do not take it.
std::uint8_t fileNameCharacter(std::uint8_t key);
