#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "emulator/machine.h"
#include "emulator/notices.h"
#include "platform/display_gone.h"
#include "platform/graphics.h"
#include "platform/host_environment.h"
#include "platform/monitor.h"
#include "platform/notice_banner.h"
#include "platform/program_end.h"
#include "platform/sharp_scale.h"
#include "platform/terminal.h"
#include "platform/window_fit.h"
#include "platform/window_key_queue.h"
#include "platform/window_keys.h"

namespace {

constexpr auto refreshInterval = std::chrono::milliseconds(16);
// How long a window manager may take to put its frame round a new window,
// and the room beside a window below which its frame is waited for.
constexpr auto frameWait = std::chrono::milliseconds(500);
constexpr int frameAllowance = 96;
// How long news (an audio input back) stays in the title.
constexpr auto noticeMoment = std::chrono::seconds(3);

// The window shows the monitor's picture through its own surface, and only
// the rectangle that changed since the last refresh is scaled and sent: the
// level meter changes every block, and a whole-window upload for each would
// cost far more than the measurement itself. The surface can change size at
// any moment (the user, the window manager, full screen), and the picture
// its size when the PC switches between text and graphics mode; the
// picture is placed anew whenever either has.
struct DisplayState {
  SDL_Window* window = nullptr;
  std::string title = "KORVAN";  // the program's, names its snapshots
  std::uint8_t shown[screenWidth * screenHeight] = {};
  std::uint32_t palette[16] = {};
  std::uint64_t shownVersion = 0;
  bool shownOnce = false;
  bool exposed = false;
  int surfaceWidth = -1, surfaceHeight = -1;
  int pictureWidth = 0, pictureHeight = 0;  // the monitor's picture as placed
  PictureFit fit;
  // The source columns and rows each column and row of the scaled picture shows.
  ScaleTaps columnTaps, rowTaps;
  std::chrono::steady_clock::time_point lastRefresh{};
  // When the notice in the title stops being true; max() while it holds.
  std::chrono::steady_clock::time_point noticeEnds = std::chrono::steady_clock::time_point::max();
  // A notice that holds, across the picture's top row; counted as it changes.
  std::string banner;
  std::uint64_t bannerVersion = 0;
  std::vector<std::uint8_t> bannerPicture;
  bool videoStarted = false;
};

// A span of columns or rows: first .. last, empty when last < first.
struct Span {
  int first = 0, last = -1;
  bool empty() const { return last < first; }
};

// What of the monitor's picture differs from what the window shows: the
// columns of each row, and the rectangle round them all. Only the changed
// part of each row is scaled; the rest of the surface still holds it.
struct ChangedArea {
  int top = screenHeight, bottom = -1, left = screenWidth, right = -1;
  Span columns[screenHeight];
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

// KOR_SCALE, 0 when not given.
double askedScale() {
  double scale = 0;
  return parseScale(hostEnvironment("KOR_SCALE").c_str(), scale) ? scale : 0;
}

// Says once that KOR_SCALE's window would not fit and what it opens at.
void sayScaledDown(double asked, const WindowPlace& place, const ScreenArea& usable,
                   const WindowFrame& frame) {
  if (asked == 0 || place.scale == asked) return;
  const std::string framed = frame == WindowFrame{} ? "" : " with the window's frame";
  std::fprintf(stderr,
               "%s: KOR_SCALE=%g makes a %dx%d window, larger than the screen's %dx%d%s; "
               "opening at %g (%dx%d)\n",
               display.title.c_str(), asked, scaledWidth(asked), scaledHeight(asked), usable.width,
               usable.height, framed.c_str(), place.scale, place.width, place.height);
}

// The window manager's frame round the window, once it has put one there
// (a moment after the window is mapped); none without a window manager.
WindowFrame awaitFrame(SDL_Window* window) {
  WindowFrame frame;
  const auto deadline = std::chrono::steady_clock::now() + frameWait;
  while (std::chrono::steady_clock::now() < deadline) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
      return WindowFrame{};
    if (!(frame == WindowFrame{})) return frame;
    SDL_Delay(10);
  }
  return frame;
}

// True when a frame of the usual size might not fit beside the window.
bool tight(const WindowPlace& place, const ScreenArea& usable) {
  return usable.height - place.height < frameAllowance ||
         usable.width - place.width < frameAllowance;
}

bool openWindow(const char* title) {
  // A plain software framebuffer: the picture is 16 colours of 640 x 480,
  // and a GL path through a software rasteriser costs a core.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  display.videoStarted = true;
  SDL_Rect bounds{};
  const bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0;
  const ScreenArea usable{bounds.x, bounds.y, bounds.w, bounds.h};
  const double asked = askedScale();
  WindowPlace place;
  place.scale = asked > 0 ? asked : 1;
  place.width = scaledWidth(place.scale);
  place.height = scaledHeight(place.scale);
  place.x = place.y = SDL_WINDOWPOS_CENTERED;
  if (known) place = placeWindow(asked, usable, WindowFrame{});
  display.window =
      SDL_CreateWindow(title, place.x, place.y, place.width, place.height, SDL_WINDOW_RESIZABLE);
  if (display.window == nullptr) return false;
  WindowFrame frame;
  if (known && tight(place, usable)) {
    // With its frame the window may run off the screen: placed anew once
    // the frame is known.
    frame = awaitFrame(display.window);
    const WindowPlace framed = placeWindow(asked, usable, frame);
    if (!(framed == place)) {
      place = framed;
      SDL_SetWindowSize(display.window, place.width, place.height);
      SDL_SetWindowPosition(display.window, place.x, place.y);
    }
  }
  if (known) sayScaledDown(asked, place, usable, frame);
  if (SDL_GetWindowSurface(display.window) == nullptr) return false;
  watchForDisplayGone(title);
  SDL_StartTextInput();
  return true;
}

// The scaled picture's columns (or rows) that show source pixels from .. to:
// those whose first tap is at most to and whose second is at least from.
Span pictureSpan(const ScaleTaps& taps, int from, int to) {
  const auto begin = std::lower_bound(taps.second.begin(), taps.second.end(), from);
  const auto end = std::upper_bound(taps.first.begin(), taps.first.end(), to);
  return {static_cast<int>(begin - taps.second.begin()),
          static_cast<int>(end - taps.first.begin()) - 1};
}

void placePicture(SDL_Surface* surface, const MonitorPicture& picture) {
  display.surfaceWidth = surface->w;
  display.surfaceHeight = surface->h;
  display.pictureWidth = picture.width;
  display.pictureHeight = picture.height;
  display.fit = fitPicture(surface->w, surface->h);
  display.columnTaps = sharpScaleTaps(display.fit.width, picture.width);
  display.rowTaps = sharpScaleTaps(display.fit.height, picture.height);
  // The bars, and a whole picture on the next refresh.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  display.shownOnce = false;
  display.exposed = true;
}

ChangedArea findChangedArea(const MonitorPicture& picture) {
  ChangedArea area;
  const int width = picture.width;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint8_t* now = picture.pixels + y * width;
    const std::uint8_t* was = display.shown + y * width;
    int left = 0, right = width - 1;
    if (display.shownOnce) {
      if (std::memcmp(now, was, width) == 0) continue;
      while (now[left] == was[left]) ++left;
      while (now[right] == was[right]) --right;
    }
    area.columns[y] = {left, right};
    area.top = std::min(area.top, y);
    area.bottom = y;
    area.left = std::min(area.left, left);
    area.right = std::max(area.right, right);
  }
  return area;
}

std::uint32_t* surfaceRow(SDL_Surface* surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                          (display.fit.y + y) * surface->pitch) +
         display.fit.x;
}

// The changed columns of the source rows a scaled row shows.
Span changedColumnsOfRow(const ChangedArea& area, int y) {
  const Span top = area.columns[display.rowTaps.first[y]];
  if (display.rowTaps.weight[y] == 0) return top;
  const Span bottom = area.columns[display.rowTaps.second[y]];
  if (top.empty()) return bottom;
  if (bottom.empty()) return top;
  return {std::min(top.first, bottom.first), std::max(top.last, bottom.last)};
}

// Draws the scaled rows that show changed source rows, each as far as its
// rows changed; a row that shows the same as the one above is copied from it.
void drawChangedRows(const MonitorPicture& picture, const ChangedArea& area, Span rows,
                     SDL_Surface* surface) {
  for (int y = rows.first; y <= rows.last; ++y) {
    const Span changed = changedColumnsOfRow(area, y);
    if (changed.empty()) continue;
    const Span columns = pictureSpan(display.columnTaps, changed.first, changed.last);
    if (columns.empty()) continue;
    std::uint32_t* row = surfaceRow(surface, y) + columns.first;
    if (y > rows.first && display.rowTaps.sameAs(y, y - 1)) {
      std::memcpy(row, surfaceRow(surface, y - 1) + columns.first,
                  (columns.last - columns.first + 1) * sizeof(std::uint32_t));
      continue;
    }
    drawScaledRow(picture.pixels, picture.width, display.palette, display.columnTaps,
                  display.rowTaps, y, columns.first, columns.last, row);
  }
}

void rememberShown(const MonitorPicture& picture, const ChangedArea& area) {
  for (int y = area.top; y <= area.bottom; ++y) {
    const Span changed = area.columns[y];
    if (changed.empty()) continue;
    const int at = y * picture.width + changed.first;
    std::memcpy(display.shown + at, picture.pixels + at, changed.last - changed.first + 1);
  }
}

void showPicture(SDL_Surface* surface, const MonitorPicture& picture) {
  const ChangedArea area = findChangedArea(picture);
  if (area.empty()) return;
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = paletteColor(i);
    display.palette[i] = SDL_MapRGB(surface->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  const Span columns = pictureSpan(display.columnTaps, area.left, area.right);
  const Span rows = pictureSpan(display.rowTaps, area.top, area.bottom);
  rememberShown(picture, area);
  if (columns.empty() || rows.empty()) return;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  drawChangedRows(picture, area, rows, surface);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_Rect rect{display.fit.x + columns.first, display.fit.y + rows.first,
                columns.last - columns.first + 1, rows.last - rows.first + 1};
  SDL_UpdateWindowSurfaceRects(display.window, &rect, 1);
}

// The window's surface as it is now, with the picture placed in it anew when
// its size or the picture's changed; nullptr when there is none to draw into.
SDL_Surface* currentSurface(const MonitorPicture& picture) {
  SDL_Surface* surface = SDL_GetWindowSurface(display.window);
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return nullptr;
  if (surface->w != display.surfaceWidth || surface->h != display.surfaceHeight ||
      picture.width != display.pictureWidth || picture.height != display.pictureHeight)
    placePicture(surface, picture);
  return surface;
}

// The next free KORVAN-NNN.png (the program's name) in the current folder.
void snapshotToNextFreeFile() {
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%.16s-%03d.png", display.title.c_str(), n);
    std::error_code error;
    if (!std::filesystem::exists(name, error)) {
      displaySnapshot(name);
      return;
    }
  }
}

void toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(display.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(display.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void handleKey(const SDL_Keysym& key) {
  // F12 as well: desktops take Print Screen for their own screenshots.
  if (key.sym == SDLK_PRINTSCREEN || key.sym == SDLK_F12) {
    snapshotToNextFreeFile();
    return;
  }
  if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0) {
    toggleFullScreen();
    return;
  }
  DosKey bytes = windowKeyBytes(key.sym);
  for (int i = 0; i < bytes.count; ++i) keyboardPushFromWindow(bytes.bytes[i]);
}

void handleClick(const SDL_MouseButtonEvent& button) {
  MouseEvent click;
  if (button.button == SDL_BUTTON_LEFT &&
      picturePoint(display.fit, button.x, button.y, click.x, click.y))
    mousePushFromWindow(click);
}

void handleWheel(const SDL_MouseWheelEvent& wheel) {
  MouseEvent turn;
  turn.kind = MouseEvent::wheel;
  turn.notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  if (turn.notches != 0) mousePushFromWindow(turn);
}

void handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The close button is the power switch: nothing is saved.
      machineSwitchOff();
      endProgram(0);
    case SDL_WINDOWEVENT:
      // The window surface keeps what was drawn; show it again when uncovered.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) display.exposed = true;
      break;
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c != 0; ++c) {
        auto byte = static_cast<std::uint8_t>(*c);
        if (byte >= 32 && byte <= 126) keyboardPushFromWindow(byte);
      }
      break;
    case SDL_KEYDOWN:
      handleKey(event.key.keysym);
      break;
    case SDL_MOUSEBUTTONDOWN:
      handleClick(event.button);
      break;
    case SDL_MOUSEWHEEL:
      handleWheel(event.wheel);
      break;
    default:
      break;
  }
}

// What the emulated PC has to say about the world (an audio input lost or
// back) also goes into the window's title, for as long as it is true.
void showNoticeInTitle(const std::string& notice, NoticeHolds holds) {
  if (display.window == nullptr) return;
  SDL_SetWindowTitle(display.window, (display.title + " - " + notice).c_str());
  display.banner = holds == NoticeHolds::untilNext ? notice : "";
  ++display.bannerVersion;
  display.noticeEnds = holds == NoticeHolds::moment
                           ? std::chrono::steady_clock::now() + noticeMoment
                           : std::chrono::steady_clock::time_point::max();
}

void endNoticeWhenDue(std::chrono::steady_clock::time_point now) {
  if (now < display.noticeEnds) return;
  SDL_SetWindowTitle(display.window, display.title.c_str());
  display.noticeEnds = std::chrono::steady_clock::time_point::max();
}

// On a terminal nothing of the graphics screen is seen; say once how to see it.
void explainHeadless(const char* title) {
  if (!terminalIsError()) return;
  const std::string snapshot = hostEnvironment("KOR_SNAPSHOT");
  const std::string atEnd =
      snapshot.empty() ? "set KOR_SNAPSHOT=PATH.png for the last screen at the end"
                       : "the last screen goes to " + snapshot + " at the end (KOR_SNAPSHOT)";
  std::fprintf(stderr,
               "%s: the graphics screen is not shown without a window. To see it, run with a "
               "display (KOR_DISPLAY=window); %s; or put {SNAP:PATH.png} into KOR_KEYS.\n",
               title, atEnd.c_str());
}

}  // namespace

std::string displayEnvironmentProblem() {
  const std::string scale = hostEnvironment("KOR_SCALE");
  double value = 0;
  if (scale.empty() || parseScale(scale.c_str(), value)) return "";
  return "KOR_SCALE: \"" + scale + "\" is not a number from 0.25 to 8";
}

void displayOpen(const char* title, bool graphicsProgram) {
  if (display.window != nullptr) return;
  display.title = title;
  if (!windowWanted()) {
    if (graphicsProgram) explainHeadless(title);
    return;
  }
  if (!openWindow(title)) {
    std::fprintf(stderr, "No window (%s); running headless.\n", SDL_GetError());
    displayClose();
    if (graphicsProgram) explainHeadless(title);
    return;
  }
  // While the emulated PC sleeps, the window goes on showing and taking keys.
  setMachineIdleHook(displayRefresh);
  setMachineNoticeHook(showNoticeInTitle);
}

bool displayIsWindow() {
  return display.window != nullptr;
}

void displayRefresh() {
  if (display.window == nullptr) return;
  auto now = std::chrono::steady_clock::now();
  if (now - display.lastRefresh < refreshInterval) return;
  display.lastRefresh = now;
  endNoticeWhenDue(now);
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event);
  MonitorPicture picture = monitorPicture();
  if (!display.banner.empty())
    picture =
        pictureWithBanner(picture, display.banner, display.bannerVersion, display.bannerPicture);
  SDL_Surface* surface = currentSurface(picture);
  if (surface == nullptr) return;
  if (!display.shownOnce || picture.version != display.shownVersion) {
    display.shownVersion = picture.version;
    showPicture(surface, picture);
    display.shownOnce = true;
  }
  if (display.exposed) SDL_UpdateWindowSurface(display.window);
  display.exposed = false;
}

PictureFit displayPictureFit() {
  return display.fit;
}

bool displaySnapshot(const std::string& pngPath) {
  return writeMonitorSnapshot(pngPath, monitorPicture());
}

void displayClose() {
  if (display.window != nullptr) {
    setMachineIdleHook(nullptr);
    setMachineNoticeHook(nullptr);
    SDL_DestroyWindow(display.window);
  }
  if (display.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  display = DisplayState{};
}
