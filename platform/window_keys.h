#pragma once
// The window's keys that do not arrive as text, as DOS delivers them:
// RETURN, ESC, backspace and TAB as their codes, the cursor block and the
// function keys as 0 followed by the scan code.
#include <SDL.h>

#include <cstdint>

struct WindowKey {
  int count;  // 0 (no DOS key), 1 or 2
  std::uint8_t bytes[2];
};

WindowKey windowKeyBytes(SDL_Keycode key);
