/*
 * Copies the emulated framebuffer into an SDL window, or does without one when none is wanted or
 * it cannot be opened. After displayOpen the work is done by displayRefresh, which the program and
 * the machine's idle hook call: it handles window events, then compares the framebuffer with the
 * copy in display.shown and sends the rectangle that differs. The window, that copy and the
 * refresh times live in the one shared display state, which displayClose resets. Snapshots read
 * the framebuffer directly and need no window.
 */
#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "emulator/machine.h"
#include "platform/graphics.h"
#include "platform/host_environment.h"
#include "platform/png_snapshot.h"
#include "platform/program_end.h"
#include "platform/window_key_queue.h"
#include "platform/window_keys.h"

namespace {

constexpr int windowScale = 2;
constexpr auto refreshInterval = std::chrono::milliseconds(16);

// The window shows the framebuffer through its own surface, and only the
// rectangle that changed since the last refresh is converted and sent: the
// level meter changes every block, and a whole-window upload for each would
// cost far more than the measurement itself.
struct DisplayState {
  SDL_Window* window = nullptr;
  // Palette indices, one byte per pixel, as last copied to the window surface; palette holds the
  // matching colours in the surface's own pixel format.
  std::uint8_t shown[screenWidth * screenHeight] = {};
  std::uint32_t palette[16] = {};
  std::uint32_t shownVersion = 0;
  bool shownOnce = false;
  std::chrono::steady_clock::time_point lastRefresh{};
  bool videoStarted = false;
};

// Rows and columns of the framebuffer that differ from what the window shows.
struct ChangedArea {
  // Starts inside out, so the first changed row sets all four edges through min and max, and a
  // bottom of -1 means nothing changed.
  int top = screenHeight, bottom = -1, left = screenWidth, right = -1;
  bool empty() const { return bottom < 0; }
};

DisplayState display;

// KOR_DISPLAY decides first when it names a known mode. Otherwise a key script in KOR_KEYS means
// no window, and without one a window needs DISPLAY or WAYLAND_DISPLAY to be set.
bool windowWanted() {
  const std::string choice = hostEnvironment("KOR_DISPLAY");
  if (choice == "window") return true;
  if (choice == "headless") return false;
  if (!hostEnvironment("KOR_KEYS").empty()) return false;
  return !hostEnvironment("DISPLAY").empty() || !hostEnvironment("WAYLAND_DISPLAY").empty();
}

bool openWindow(const char* title) {
  // A plain software framebuffer: the picture is 16 colours of 640 x 480,
  // and a GL path through a software rasteriser costs a core.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Noted before the window is created, so that displayClose shuts video down even when a later
  // step fails.
  display.videoStarted = true;
  display.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    screenWidth * windowScale, screenHeight * windowScale, 0);
  if (display.window == nullptr || SDL_GetWindowSurface(display.window) == nullptr) return false;
  SDL_StartTextInput();
  return true;
}

// Returns one rectangle around all differences: changes at x 100 to 120 in row 5 and x 300 to 310
// in row 8 give columns 100 to 310 of rows 5 to 8. Before anything was shown it covers the whole
// screen.
ChangedArea findChangedArea(const std::uint8_t* pixels) {
  ChangedArea area;
  for (int y = 0; y < screenHeight; ++y) {
    const std::uint8_t* now = pixels + y * screenWidth;
    const std::uint8_t* was = display.shown + y * screenWidth;
    int left = 0, right = screenWidth - 1;
    if (display.shownOnce) {
      // The two searches below have no bounds check; they stop because this comparison has shown
      // that the row differs somewhere.
      if (std::memcmp(now, was, screenWidth) == 0) continue;
      while (now[left] == was[left]) ++left;
      while (now[right] == was[right]) --right;
    }
    area.top = std::min(area.top, y);
    area.bottom = y;
    area.left = std::min(area.left, left);
    area.right = std::max(area.right, right);
  }
  return area;
}

void copyAreaToSurface(const std::uint8_t* pixels, const ChangedArea& area, SDL_Surface* surface) {
  for (int y = area.top; y <= area.bottom; ++y) {
    const std::uint8_t* source = pixels + y * screenWidth;
    for (int k = 0; k < windowScale; ++k) {
      // The pitch counts bytes, so the row address is worked out on a byte pointer before the
      // cast. At scale 2 the pixel at (10, 3) fills columns 20 and 21 of rows 6 and 7.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                   (y * windowScale + k) * surface->pitch);
      for (int x = area.left; x <= area.right; ++x)
        for (int j = 0; j < windowScale; ++j) row[x * windowScale + j] = display.palette[source[x]];
    }
    std::memcpy(display.shown + y * screenWidth + area.left, source + area.left,
                area.right - area.left + 1);
  }
}

void showFramebuffer() {
  SDL_Surface* surface = SDL_GetWindowSurface(display.window);
  // copyAreaToSurface writes 32-bit pixels, so a surface of another depth is left alone.
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return;
  const std::uint8_t* pixels = framebufferPixels();
  const ChangedArea area = findChangedArea(pixels);
  if (area.empty()) return;
  for (int i = 0; i < 16; ++i) {
    // The colour is split as 0xRRGGBB: 0xAA5500 becomes red 170, green 85, blue 0.
    const std::uint32_t rgb = paletteColor(i);
    display.palette[i] = SDL_MapRGB(surface->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  copyAreaToSurface(pixels, area, surface);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_Rect rect{area.left * windowScale, area.top * windowScale,
                (area.right - area.left + 1) * windowScale,
                (area.bottom - area.top + 1) * windowScale};
  SDL_UpdateWindowSurfaceRects(display.window, &rect, 1);
}

// The next free KORVAN-NNN.png in the current folder.
void snapshotToNextFreeFile() {
  // Existing pictures are not overwritten; once all 999 names are taken, nothing is written.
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
    case SDL_WINDOWEVENT:
      // The window surface keeps what was drawn; show it again when uncovered.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(display.window);
      break;
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c != 0; ++c) {
        auto byte = static_cast<std::uint8_t>(*c);
        // The text arrives as UTF-8. Only printable ASCII passes, so the bytes of other characters
        // are dropped.
        if (byte >= 32 && byte <= 126) keyboardPushFromWindow(byte);
      }
      break;
    case SDL_KEYDOWN: {
      if (event.key.keysym.sym == SDLK_PRINTSCREEN) {
        snapshotToNextFreeFile();
        break;
      }
      DosKey key = windowKeyBytes(event.key.keysym.sym);
      // A cursor or function key pushes two bytes, 0 and its scan code; a count of 0 pushes
      // nothing.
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
    // Undoes whatever part of openWindow succeeded; the SDL error text has to be read before this.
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
  // The limit covers events as well as drawing, so frequent calls from a polling loop cost little
  // more than a clock reading.
  if (now - display.lastRefresh < refreshInterval) return;
  display.lastRefresh = now;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  // Comes after the events, which are handled even when the picture stands still.
  if (display.shownOnce && framebufferVersion() == display.shownVersion) return;
  display.shownVersion = framebufferVersion();
  showFramebuffer();
  display.shownOnce = true;
}

bool displaySnapshot(const std::string& pngPath) {
  return writePngSnapshot(pngPath, framebufferPixels(), screenWidth, screenHeight, paletteColor);
}

void displayClose() {
  if (display.window != nullptr) {
    // The hook goes first, so the idle machine no longer calls displayRefresh for a window that is
    // being destroyed.
    setMachineIdleHook(nullptr);
    SDL_DestroyWindow(display.window);
  }
  if (display.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Clearing shownOnce along with the rest makes a window opened later start with a full picture.
  display = DisplayState{};
}
