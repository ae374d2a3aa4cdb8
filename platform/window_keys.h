#pragma once
// The window's keys that do not arrive as text, as DOS delivers them:
// RETURN, ESC, backspace and TAB as their codes, the cursor block and the
// function keys as 0 followed by the scan code.
#include <cstdint>

#include "platform/dos_key.h"

// key is SDL's key code (SDL_Keycode).
DosKey windowKeyBytes(std::int32_t key);
