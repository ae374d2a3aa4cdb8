/*
 * Checks windowKeyBytes against a table of SDL keys and the bytes a DOS program reads for them.
 * Keys with an ASCII code give that one byte; cursor, editing and function keys give a 0 and then
 * a scan code, such as 0 and 48h for the up arrow.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/window_keys.h"

namespace {

TEST(WindowKeys, ReachTheProgramAsDosDelivers) {
  struct Case {
    SDL_Keycode key;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {SDLK_RETURN, {13}},
      {SDLK_KP_ENTER, {13}},
      {SDLK_ESCAPE, {27}},
      {SDLK_BACKSPACE, {8}},
      {SDLK_TAB, {9}},
      {SDLK_UP, {0, 0x48}},
      {SDLK_DOWN, {0, 0x50}},
      {SDLK_LEFT, {0, 0x4B}},
      {SDLK_RIGHT, {0, 0x4D}},
      {SDLK_HOME, {0, 0x47}},
      {SDLK_END, {0, 0x4F}},
      {SDLK_PAGEUP, {0, 0x49}},
      {SDLK_PAGEDOWN, {0, 0x51}},
      {SDLK_INSERT, {0, 0x52}},
      {SDLK_DELETE, {0, 0x53}},
      {SDLK_F1, {0, 0x3B}},
      {SDLK_F5, {0, 0x3F}},
      {SDLK_F10, {0, 0x44}},
      // Characters come as text input, keys without a DOS code not at all.
      {SDLK_a, {}},
      {SDLK_F11, {}},
      {SDLK_LSHIFT, {}},
  };
  for (const Case& c : cases) {
    DosKey key = windowKeyBytes(c.key);
    // Only the first count bytes are compared, so a key that delivers nothing must have a count of
    // 0.
    EXPECT_EQ(std::vector<std::uint8_t>(key.bytes, key.bytes + key.count), c.bytes)
        << SDL_GetKeyName(c.key);
  }
}

}  // namespace
