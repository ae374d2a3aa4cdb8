#include "platform/display.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "emulator/machine.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/png_snapshot.h"
#include "platform/window_keys.h"

namespace {

constexpr int windowScale = 2;
constexpr auto refreshInterval = std::chrono::milliseconds(16);

struct DisplayState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::uint32_t shownVersion = 0;
  bool shownOnce = false;
  std::chrono::steady_clock::time_point lastRefresh{};
  bool videoStarted = false;
};

DisplayState display;

bool environmentIs(const char* name, const char* value) {
  const char* text = std::getenv(name);
  return text != nullptr && std::strcmp(text, value) == 0;
}

bool environmentSet(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr && text[0] != 0;
}

bool windowWanted() {
  if (environmentIs("KOR_DISPLAY", "window")) return true;
  if (environmentIs("KOR_DISPLAY", "headless")) return false;
  if (environmentSet("KOR_KEYS")) return false;
  return environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY");
}

bool openWindow(const char* title) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  display.videoStarted = true;
  display.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    screenWidth * windowScale, screenHeight * windowScale, 0);
  if (display.window != nullptr) display.renderer = SDL_CreateRenderer(display.window, -1, 0);
  if (display.renderer != nullptr) {
    SDL_RenderSetLogicalSize(display.renderer, screenWidth, screenHeight);
    SDL_RenderSetIntegerScale(display.renderer, SDL_TRUE);
    display.texture = SDL_CreateTexture(display.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
  }
  if (display.texture == nullptr) return false;
  SDL_StartTextInput();
  return true;
}

void showFramebuffer() {
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(display.texture, nullptr, &target, &pitch) != 0) return;
  const std::uint8_t* pixels = framebufferPixels();
  for (int y = 0; y < screenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target) + y * pitch);
    for (int x = 0; x < screenWidth; ++x)
      row[x] = 0xFF000000u | paletteColor(pixels[y * screenWidth + x]);
  }
  SDL_UnlockTexture(display.texture);
  SDL_RenderClear(display.renderer);
  SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
  SDL_RenderPresent(display.renderer);
}

// The next free KORVAN-NNN.png in the current folder.
void snapshotToNextFreeFile() {
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "KORVAN-%03d.png", n);
    std::error_code error;
    if (!std::filesystem::exists(name, error)) {
      displaySnapshot(name);
      return;
    }
  }
}

void handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The close button is the power switch: nothing is saved.
      machineSwitchOff();
      endProgram(0);
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c != 0; ++c) {
        auto byte = static_cast<std::uint8_t>(*c);
        if (byte >= 32 && byte <= 126) keyboardPushFromWindow(byte);
      }
      break;
    case SDL_KEYDOWN: {
      if (event.key.keysym.sym == SDLK_PRINTSCREEN) {
        snapshotToNextFreeFile();
        break;
      }
      WindowKey key = windowKeyBytes(event.key.keysym.sym);
      for (int i = 0; i < key.count; ++i) keyboardPushFromWindow(key.bytes[i]);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void displayOpen(const char* title) {
  if (display.window != nullptr || !windowWanted()) return;
  if (!openWindow(title)) {
    std::fprintf(stderr, "No window (%s); running headless.\n", SDL_GetError());
    displayClose();
    return;
  }
  // While the emulated PC sleeps, the window goes on showing and taking keys.
  setMachineIdleHook(displayRefresh);
}

bool displayIsWindow() {
  return display.window != nullptr;
}

void displayRefresh() {
  if (display.window == nullptr) return;
  auto now = std::chrono::steady_clock::now();
  if (now - display.lastRefresh < refreshInterval) return;
  display.lastRefresh = now;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  if (display.shownOnce && framebufferVersion() == display.shownVersion) return;
  display.shownVersion = framebufferVersion();
  display.shownOnce = true;
  showFramebuffer();
}

bool displaySnapshot(const std::string& pngPath) {
  return writePngSnapshot(pngPath, framebufferPixels(), screenWidth, screenHeight, paletteColor);
}

void displayClose() {
  if (display.window != nullptr) setMachineIdleHook(nullptr);
  if (display.texture != nullptr) SDL_DestroyTexture(display.texture);
  if (display.renderer != nullptr) SDL_DestroyRenderer(display.renderer);
  if (display.window != nullptr) SDL_DestroyWindow(display.window);
  if (display.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  display = DisplayState{};
}
