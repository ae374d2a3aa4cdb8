/*
 * Translates an SDL key code into the bytes DOS delivers for that key. windowKeyBytes first tries
 * the keys that give a single control code, then searches a table of extended keys, which give 0
 * and a scan code.
 */
#include "platform/window_keys.h"

#include <SDL.h>

#include <type_traits>

// The header names the key code by its type, without SDL.
static_assert(std::is_same_v<SDL_Keycode, std::int32_t>);

namespace {

struct ExtendedKey {
  SDL_Keycode key;
  std::uint8_t scanCode;
};

// The function keys count up from f1Scan, so F10 is f1Scan + 9.
constexpr ExtendedKey extendedKeys[] = {
    {SDLK_UP, upScan},         {SDLK_DOWN, downScan},
    {SDLK_LEFT, leftScan},     {SDLK_RIGHT, rightScan},
    {SDLK_HOME, homeScan},     {SDLK_END, endScan},
    {SDLK_PAGEUP, pageUpScan}, {SDLK_PAGEDOWN, pageDownScan},
    {SDLK_INSERT, insertScan}, {SDLK_DELETE, deleteScan},
    {SDLK_F1, f1Scan},         {SDLK_F2, f1Scan + 1},
    {SDLK_F3, f1Scan + 2},     {SDLK_F4, f1Scan + 3},
    {SDLK_F5, f1Scan + 4},     {SDLK_F6, f1Scan + 5},
    {SDLK_F7, f1Scan + 6},     {SDLK_F8, f1Scan + 7},
    {SDLK_F9, f1Scan + 8},     {SDLK_F10, f1Scan + 9},
};

}  // namespace

DosKey windowKeyBytes(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {1, {13, 0}};
    case SDLK_ESCAPE:
      return {1, {27, 0}};
    case SDLK_BACKSPACE:
      return {1, {8, 0}};
    case SDLK_TAB:
      return {1, {9, 0}};
    default:
      break;
  }
  for (const ExtendedKey& extended : extendedKeys) {
    if (extended.key == key) return {2, {0, extended.scanCode}};
  }
  // A count of 0 tells the caller that this key, a letter for example, has no bytes here.
  return {0, {0, 0}};
}
