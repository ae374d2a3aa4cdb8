#pragma once
// Reading the items of the BLASTER variable ("A220 D1 I5 H5 M220 P330 T6").
// Each letter is found by a plain search for its first occurrence, the upper
// case first, then the lower case; the characters right behind it are taken
// as they stand, blanks included.
#include <cstdint>
#include <string>

// The characters behind the first occurrence of letter (upper case given),
// at most count of them; false when the letter does not occur.
bool blasterItemText(const std::string& blaster, char letter, int count, std::string& text);

// A, M: three characters read as hexadecimal; 0 when they do not begin with
// a hexadecimal digit. False when the letter is not given.
bool blasterHex(const std::string& blaster, char letter, std::uint16_t& value);

// D, H, T: one decimal digit. False when the letter is not given or no digit
// follows it (such an item is treated as not given).
bool blasterDigit(const std::string& blaster, char letter, std::uint8_t& value);
