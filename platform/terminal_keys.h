#pragma once
// The bytes a terminal sends for a key, as DOS delivers that key: RETURN 13,
// backspace 8, ESC 27, the cursor block and the function keys as 0 followed
// by the scan code, other characters in code page 437.
#include <string>

#include "platform/dos_key.h"

// Decodes the key that starts at position in input and moves position past
// it. input holds everything the terminal sent so far; an escape sequence
// cut off at its end counts as what has arrived of it.
DosKey decodeTerminalKey(const std::string& input, std::size_t& position);
