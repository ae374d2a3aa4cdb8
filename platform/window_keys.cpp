#include "platform/window_keys.h"

namespace {

struct ExtendedKey {
  SDL_Keycode key;
  std::uint8_t scanCode;
};

constexpr ExtendedKey extendedKeys[] = {
    {SDLK_UP, 0x48},     {SDLK_DOWN, 0x50},   {SDLK_LEFT, 0x4B},   {SDLK_RIGHT, 0x4D},
    {SDLK_HOME, 0x47},   {SDLK_END, 0x4F},    {SDLK_PAGEUP, 0x49}, {SDLK_PAGEDOWN, 0x51},
    {SDLK_INSERT, 0x52}, {SDLK_DELETE, 0x53}, {SDLK_F1, 0x3B},     {SDLK_F2, 0x3C},
    {SDLK_F3, 0x3D},     {SDLK_F4, 0x3E},     {SDLK_F5, 0x3F},     {SDLK_F6, 0x40},
    {SDLK_F7, 0x41},     {SDLK_F8, 0x42},     {SDLK_F9, 0x43},     {SDLK_F10, 0x44},
};

}  // namespace

WindowKey windowKeyBytes(SDL_Keycode key) {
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
  return {0, {0, 0}};
}
