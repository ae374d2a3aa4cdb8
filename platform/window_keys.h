#pragma once
// The window's keys that do not arrive as text, as DOS delivers them:
// RETURN, ESC, backspace and TAB as their codes, the cursor block and the
// function keys as 0 followed by the scan code.
#include <SDL.h>

#include "platform/dos_key.h"

DosKey windowKeyBytes(SDL_Keycode key);
