#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "emulator/notices.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/work_folder.h"
#include "tests/support/platform/blank_console.h"

namespace {

namespace fs = std::filesystem;

// The display's environment for one test, restored afterwards.
class DisplayEnvironment : public ::testing::Test {
 protected:
  static constexpr const char* names[] = {"KOR_DISPLAY",     "KOR_KEYS",        "DISPLAY",
                                          "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "KOR_SCALE"};
  void SetUp() override {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    // SDL's dummy video driver gives a real window without a screen.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    useKeyScript("");
  }
  void TearDown() override {
    displayClose();
    useKeyScript("");
    for (std::size_t i = 0; i < saved.size(); ++i) {
      if (saved[i])
        setenv(names[i], saved[i]->c_str(), 1);
      else
        unsetenv(names[i]);
    }
  }
  // Opens a window on SDL's dummy driver; true when one opened.
  static bool openWindow(const char* title = "KORVAN") {
    setenv("KOR_DISPLAY", "window", 1);
    displayOpen(title);
    return displayIsWindow();
  }
  // Lets the refresh interval pass, then refreshes: events are handled.
  static void refreshNow() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    displayRefresh();
  }
  static void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
  // The display's window: the one window there is.
  static SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 10000; ++id)
      if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
  }
  std::vector<std::optional<std::string>> saved;
};

TEST_F(DisplayEnvironment, ChoosesWindowOrHeadless) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> environment;
    bool window;
  };
  // KOR_DISPLAY decides whenever it is set. Without it, KOR_KEYS means headless even if a screen
  // is named, and otherwise either DISPLAY or WAYLAND_DISPLAY is enough for a window.
  const std::vector<Case> cases = {
      {{}, false},
      {{{"DISPLAY", ":0"}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"DISPLAY", ":0"}, {"KOR_DISPLAY", "headless"}}, false},
      {{{"DISPLAY", ":0"}, {"KOR_KEYS", "x"}}, false},
      {{{"KOR_KEYS", "x"}, {"KOR_DISPLAY", "window"}}, true},
      {{{"KOR_DISPLAY", "window"}}, true},
  };
  for (const Case& c : cases) {
    for (const auto& [name, value] : c.environment) setenv(name, value, 1);
    displayOpen("KORVAN");
    EXPECT_EQ(displayIsWindow(), c.window) << c.environment.size();
    displayRefresh();  // harmless either way
    displayClose();
    // The next case must start with none of these set, or it would inherit this one's choice.
    for (const auto& entry : c.environment) unsetenv(entry.first);
  }
}

TEST_F(DisplayEnvironment, WindowKeysReachTheKeyboardAsDosCodes) {
  ASSERT_TRUE(openWindow());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Printable characters arrive as text events and the other keys as key events; both must end up
  // in one queue in the order they were pushed.
  std::strcpy(text.text.text, "a?");
  SDL_PushEvent(&text);
  pushKey(SDLK_UP);
  pushKey(SDLK_RETURN);
  pushKey(SDLK_F10);
  refreshNow();
  std::vector<std::uint8_t> keys;
  while (keyWaiting()) keys.push_back(readKeyByte());
  EXPECT_EQ(keys, (std::vector<std::uint8_t>{'a', '?', 0, 0x48, 13, 0, 0x44}));
}

// Print Screen, and F12 for desktops that take Print Screen themselves;
// neither reaches the program as a key.
TEST_F(DisplayEnvironment, SnapshotKeysWriteTheNextFreeSnapshot) {
  for (const SDL_Keycode key : {SDLK_PRINTSCREEN, SDLK_F12}) {
    WorkFolder scratch;
    const fs::path folder = scratch.path();
    fs::path previous = fs::current_path();
    fs::current_path(folder);
    {
      std::FILE* f = std::fopen("KORVAN-001.png", "wb");
      std::fclose(f);
    }
    ASSERT_TRUE(openWindow());
    pushKey(key);
    refreshNow();
    pushKey(key);
    refreshNow();
    EXPECT_EQ(fs::file_size("KORVAN-001.png"), 0u) << SDL_GetKeyName(key);
    EXPECT_GT(fs::file_size("KORVAN-002.png"), 0u) << SDL_GetKeyName(key);
    EXPECT_TRUE(fs::exists("KORVAN-003.png")) << SDL_GetKeyName(key);
    EXPECT_FALSE(keyWaiting()) << SDL_GetKeyName(key);
    displayClose();
    fs::current_path(previous);
  }
}

// The numbers run to 999: the last free one is taken; with all taken, no
// snapshot is written.
TEST_F(DisplayEnvironment, SnapshotNumbersRunTo999) {
  WorkFolder scratch;
  const fs::path folder = scratch.path();
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  for (int n = 1; n <= 998; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "KORVAN-%03d.png", n);
    std::fclose(std::fopen(name, "wb"));
  }
  ASSERT_TRUE(openWindow());
  pushKey(SDLK_PRINTSCREEN);
  refreshNow();
  EXPECT_TRUE(fs::exists("KORVAN-999.png") && fs::file_size("KORVAN-999.png") > 0);
  pushKey(SDLK_PRINTSCREEN);
  refreshNow();
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 999);
  displayClose();
  fs::current_path(previous);
}

// Each program's snapshots carry its own name.
TEST_F(DisplayEnvironment, PrintScreenNamesTheProgram) {
  WorkFolder scratch;
  const fs::path folder = scratch.path();
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  ASSERT_TRUE(openWindow("KORSHOW"));
  pushKey(SDLK_PRINTSCREEN);
  refreshNow();
  EXPECT_TRUE(fs::exists("KORSHOW-001.png"));
  EXPECT_FALSE(fs::exists("KORVAN-001.png"));
  fs::current_path(previous);
}

TEST_F(DisplayEnvironment, CloseButtonEndsTheProgramAtOnce) {
  ASSERT_TRUE(openWindow());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Closing the window throws ProgramEnd out of the refresh. If nothing is thrown, the code stays
  // -1 and the check fails.
  int code = -1;
  try {
    refreshNow();
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, 0);
}

// A framebuffer with a white frame on its border and a light-red block in
// its middle, so a picture cut at any edge or misplaced shows in the surface.
void drawTestPicture() {
  clearGraphicsScreen();
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, true);
  setLineStyle(solidPattern, thinLine);
  setDrawColor(15);
  drawRectangle(0, 0, screenWidth - 1, screenHeight - 1);
  setDrawColor(12);
  // The block covers columns 280 to 359 and rows 200 to 279, so the centre (320, 240) lies inside
  // it at any rounding of the scale.
  for (int y = 200; y < 280; ++y) drawLine(280, y, 359, y);
}

std::uint32_t surfacePixel(SDL_Surface* surface, int x, int y) {
  // Rows are pitch bytes apart, which may be more than the width needs. Pixels are read as 32 bits
  // and SDL sorts out the channel order, so the result compares directly with paletteColor.
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  Uint8 r, g, b;
  SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[x], surface->format, &r, &g, &b);
  return (std::uint32_t{r} << 16) | (g << 8) | b;
}

// The white frame as a scaled corner shows it: white, or a grey of at least
// a third of it where the corner pixel is blended with the black inside.
bool showsTheFrame(std::uint32_t pixel) {
  const std::uint32_t r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return r == g && g == b && r >= 0x55;
}

TEST_F(DisplayEnvironment, AnySizeShowsTheWholePictureInsideTheSurface) {
  ASSERT_EQ(initGraphicsMode(), 0);
  ASSERT_TRUE(openWindow());
  SDL_Window* window = theWindow();
  ASSERT_NE(window, nullptr);
  const std::pair<int, int> sizes[] = {{900, 500}, {337, 223}, {2000, 1500}, {1000, 800},
                                       {640, 480}, {1, 1},     {1280, 960},  {1000, 600},
                                       {500, 375}, {480, 360}, {2560, 1920}};
  for (const auto& [width, height] : sizes) {
    SDL_SetWindowSize(window, width, height);
    drawTestPicture();
    refreshNow();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->w, width);
    ASSERT_EQ(surface->h, height);
    const PictureFit fit = displayPictureFit();
    EXPECT_EQ(fit, fitPicture(width, height)) << width << "x" << height;
    if (fit.width < 2 || fit.height < 2) continue;
    const int right = fit.x + fit.width - 1, bottom = fit.y + fit.height - 1;
    // The frame at all four corners of the picture, the block in its middle.
    for (const auto& [x, y] :
         {std::pair{fit.x, fit.y}, {right, fit.y}, {fit.x, bottom}, {right, bottom}}) {
      const std::uint32_t corner = surfacePixel(surface, x, y);
      if (fit.width % screenWidth == 0) {
        EXPECT_EQ(corner, paletteColor(15)) << width << "x" << height;
      }
      EXPECT_TRUE(showsTheFrame(corner)) << width << "x" << height << ": " << std::hex << corner;
    }
    EXPECT_EQ(surfacePixel(surface, fit.x + fit.width / 2, fit.y + fit.height / 2),
              paletteColor(12))
        << width << "x" << height;
    EXPECT_EQ(surfacePixel(surface, fit.x + 3 * fit.width / 8, fit.y + fit.height / 2),
              paletteColor(0))
        << width << "x" << height;
    // Bars: black where the picture is not.
    if (fit.x > 0) {
      EXPECT_EQ(surfacePixel(surface, fit.x - 1, fit.y), 0u) << width;
    }
    if (fit.y > 0) {
      EXPECT_EQ(surfacePixel(surface, fit.x, fit.y - 1), 0u) << width;
    }
  }
  closeGraphicsMode();
}

TEST_F(DisplayEnvironment, ChangesReachTheSurfaceRowByRowAtAnyScale) {
  ASSERT_EQ(initGraphicsMode(), 0);
  ASSERT_TRUE(openWindow());
  SDL_Window* window = theWindow();
  for (const auto& [width, height] : {std::pair{1280, 960}, {1000, 800}, {337, 223}}) {
    SDL_SetWindowSize(window, width, height);
    drawTestPicture();
    refreshNow();
    // Two changes far apart in different rows, wide enough to show at any
    // scale, and the rows in between left alone.
    setDrawColor(14);
    // Nine rows are enough to survive shrinking: at 223 rows for 480 they still cover about four.
    for (int y = 36; y <= 44; ++y) drawLine(20, y, 60, y);
    for (int x = 596; x <= 604; ++x) drawLine(x, 400, x, 420);
    refreshNow();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const PictureFit fit = displayPictureFit();
    // Doubling the coordinate and adding 1 aims at the middle of a framebuffer pixel. With a
    // picture 1280 wide, column 40 gives 81 * 1280 / 1280 = 81, inside the pair 80 and 81 that
    // shows it.
    auto shown = [&](int x, int y) {
      // The picture's pixel nearest to the framebuffer's (x, y), away from the edges.
      return surfacePixel(surface, fit.x + (2 * x + 1) * fit.width / (2 * screenWidth),
                          fit.y + (2 * y + 1) * fit.height / (2 * screenHeight));
    };
    EXPECT_EQ(shown(40, 40), paletteColor(14)) << width;
    EXPECT_EQ(shown(600, 410), paletteColor(14)) << width;
    // The block was not drawn again, so it must still be there from the refresh before.
    EXPECT_EQ(shown(320, 240), paletteColor(12)) << width << ": the block stays";
    // This point shares its rows with the first change but lies to the right of it, so a redrawn
    // row must keep its old content there.
    EXPECT_EQ(shown(100, 40), paletteColor(0)) << width;
  }
  closeGraphicsMode();
}

// The picture's pixels of the surface, row by row.
std::vector<std::uint32_t> pictureInSurface(SDL_Surface* surface, const PictureFit& fit) {
  std::vector<std::uint32_t> pixels;
  for (int y = fit.y; y < fit.y + fit.height; ++y)
    for (int x = fit.x; x < fit.x + fit.width; ++x) pixels.push_back(surfacePixel(surface, x, y));
  return pixels;
}

// After a change of single rows and columns, each with unchanged ones
// beside it, the surface shows what a whole new drawing of the picture
// shows, at whole scales and at scales that blend rows and columns.
TEST_F(DisplayEnvironment, APartialRedrawShowsWhatAWholeOneShows) {
  ASSERT_EQ(initGraphicsMode(), 0);
  ASSERT_TRUE(openWindow());
  SDL_Window* window = theWindow();
  for (const auto& [width, height] :
       {std::pair{1280, 960}, {1000, 800}, {900, 700}, {337, 223}, {500, 375}}) {
    SDL_SetWindowSize(window, width, height);
    drawTestPicture();
    refreshNow();
    setDrawColor(14);
    for (int y = 101; y <= 160; y += 3) drawLine(100, y, 500, y);
    setDrawColor(10);
    for (int x = 401; x <= 460; x += 3) drawLine(x, 300, x, 420);
    refreshNow();
    const std::vector<std::uint32_t> partial =
        pictureInSurface(SDL_GetWindowSurface(window), displayPictureFit());
    // Another size and back: the whole picture is drawn anew.
    SDL_SetWindowSize(window, width + 1, height + 1);
    refreshNow();
    SDL_SetWindowSize(window, width, height);
    refreshNow();
    const std::vector<std::uint32_t> whole =
        pictureInSurface(SDL_GetWindowSurface(window), displayPictureFit());
    ASSERT_EQ(partial.size(), whole.size()) << width;
    EXPECT_TRUE(partial == whole) << width << "x" << height;
  }
  closeGraphicsMode();
}

TEST_F(DisplayEnvironment, TheMachinesNoticesShowInTheTitle) {
  ASSERT_TRUE(openWindow());
  machineNotice("audio input lost: USB Audio CODEC");
  EXPECT_STREQ(SDL_GetWindowTitle(theWindow()), "KORVAN - audio input lost: USB Audio CODEC");
  refreshNow();
  EXPECT_STREQ(SDL_GetWindowTitle(theWindow()), "KORVAN - audio input lost: USB Audio CODEC")
      << "a loss holds";
  machineNotice("audio input back: USB Audio CODEC", NoticeHolds::moment);
  EXPECT_STREQ(SDL_GetWindowTitle(theWindow()), "KORVAN - audio input back: USB Audio CODEC");
  refreshNow();
  EXPECT_STREQ(SDL_GetWindowTitle(theWindow()), "KORVAN - audio input back: USB Audio CODEC");
  // News goes after its moment; the title is the program's own again.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  refreshNow();
  EXPECT_STREQ(SDL_GetWindowTitle(theWindow()), "KORVAN");
  displayClose();
  machineNotice("audio input lost: USB Audio CODEC");  // no window: standard error, and kept
  EXPECT_EQ(theWindow(), nullptr);
  ASSERT_TRUE(openWindow());
  EXPECT_STREQ(SDL_GetWindowTitle(theWindow()), "KORVAN - audio input lost: USB Audio CODEC")
      << "a notice that holds reaches the window opened after it";
  displayClose();
  forgetMachineNotices();
}

TEST_F(DisplayEnvironment, KeysAndPrintScreenGoOnAfterAResize) {
  WorkFolder scratch;
  const fs::path folder = scratch.path();
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  ASSERT_TRUE(openWindow());
  SDL_SetWindowSize(theWindow(), 337, 223);
  refreshNow();
  pushKey(SDLK_PRINTSCREEN);
  pushKey(SDLK_ESCAPE);
  refreshNow();
  EXPECT_GT(fs::file_size("KORVAN-001.png"), 0u);
  ASSERT_TRUE(keyWaiting());
  EXPECT_EQ(readKeyByte(), 27);
  fs::current_path(previous);
}

TEST_F(DisplayEnvironment, OpensAtTheScaleAskedFor) {
  struct Case {
    const char* scale;
    int width, height;
  };
  // SDL's dummy screen is 1024 x 768: a scale of 3 is lowered to the largest that fits.
  for (const Case& c :
       {Case{"1", 640, 480}, Case{"1.5", 960, 720}, Case{"0.5", 320, 240}, Case{"3", 1024, 768}}) {
    setenv("KOR_SCALE", c.scale, 1);
    ASSERT_TRUE(openWindow());
    int width = 0, height = 0;
    SDL_GetWindowSize(theWindow(), &width, &height);
    EXPECT_EQ(width, c.width) << c.scale;
    EXPECT_EQ(height, c.height) << c.scale;
    displayClose();
  }
  setenv("KOR_SCALE", "big", 1);
  EXPECT_NE(displayEnvironmentProblem().find("\"big\""), std::string::npos);
  unsetenv("KOR_SCALE");
  EXPECT_EQ(displayEnvironmentProblem(), "");
}

// In text mode the window shows the console; the switch to graphics mode
// and back switches what it shows, and a snapshot is what it shows.
TEST_F(DisplayEnvironment, ShowsTheTextConsoleWhileThePcIsInTextMode) {
  WorkFolder scratch;
  const fs::path folder = scratch.path();
  blankConsole();
  consoleClear();
  consoleSetAttribute(0x0F);
  consoleWrite("\xDB\xDB\xDB");
  consoleSetAttribute(0x07);
  ASSERT_TRUE(openWindow());
  SDL_Window* window = theWindow();
  SDL_SetWindowSize(window, 1280, 960);
  refreshNow();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  // The text screen's 400 rows fill the 4:3 picture: a cell is 16 x 38.4 pixels.
  EXPECT_EQ(displayPictureFit(), (PictureFit{0, 0, 1280, 960}));
  EXPECT_EQ(surfacePixel(surface, 8, 10), paletteColor(15));
  EXPECT_EQ(surfacePixel(surface, 8 * 16 + 8, 10), paletteColor(0));
  ASSERT_TRUE(displaySnapshot((folder / "text.png").string()));
  PngImage text;
  ASSERT_TRUE(readPngImage((folder / "text.png").string(), text));
  EXPECT_EQ(text.width, 640);
  EXPECT_EQ(text.height, 400);

  ASSERT_EQ(initGraphicsMode(), 0);
  drawTestPicture();
  refreshNow();
  surface = SDL_GetWindowSurface(window);
  EXPECT_EQ(surfacePixel(surface, 8, 10), paletteColor(0)) << "graphics replace the text";
  EXPECT_EQ(surfacePixel(surface, 640, 480), paletteColor(12));
  ASSERT_TRUE(displaySnapshot((folder / "graphics.png").string()));
  PngImage graphics;
  ASSERT_TRUE(readPngImage((folder / "graphics.png").string(), graphics));
  EXPECT_EQ(graphics.height, 480);

  closeGraphicsMode();
  consoleWrite("more");  // the text console is drawn anew, the picture as it was
  refreshNow();
  surface = SDL_GetWindowSurface(window);
  EXPECT_EQ(surfacePixel(surface, 8, 10), paletteColor(15)) << "back to the text";
  EXPECT_EQ(surfacePixel(surface, 640, 480), paletteColor(0));
  blankConsole();
}

// In text mode every change of the console reaches the window at the next
// refresh: characters written anew, written over and cleared.
TEST_F(DisplayEnvironment, EveryChangeOfTheTextConsoleReachesTheWindow) {
  consoleClear();
  ASSERT_TRUE(openWindow());
  SDL_Window* window = theWindow();
  SDL_SetWindowSize(window, 1280, 960);
  refreshNow();
  // A block character at a cell, 1-based as the programs count.
  const auto block = [](int column, int row, std::uint8_t attribute) {
    consoleGoto(column, row);
    consoleSetAttribute(attribute);
    consoleWrite("\xDB");
    consoleSetAttribute(0x07);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    int corner, middle;  // the colours then shown at cells (1, 1) and (40, 12)
  };
  const Step steps[] = {
      {"white at the corner", [&] { block(1, 1, 0x0F); }, 15, 0},
      {"red in the middle", [&] { block(40, 12, 0x0C); }, 15, 12},
      {"yellow over the white", [&] { block(1, 1, 0x0E); }, 14, 12},
      {"cleared", [] { consoleClear(); }, 0, 0},
      {"red again", [&] { block(40, 12, 0x0C); }, 0, 12},
  };
  // A cell is 16 x 38.4 pixels; its middle.
  const auto shown = [&](int column, int row) {
    return surfacePixel(SDL_GetWindowSurface(window), (column - 1) * 16 + 8,
                        static_cast<int>((row - 1) * 38.4 + 19));
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    refreshNow();
    EXPECT_EQ(shown(1, 1), paletteColor(step.corner));
    EXPECT_EQ(shown(40, 12), paletteColor(step.middle));
  }
}

TEST_F(DisplayEnvironment, AltEnterSwitchesFullScreenAndIsNoKey) {
  ASSERT_TRUE(openWindow());
  SDL_Window* window = theWindow();
  // The same key switches there and back, so the second pass expects an ordinary window again.
  for (bool full : {true, false}) {
    pushKey(SDLK_RETURN, KMOD_LALT);
    refreshNow();
    // The second refresh takes in events that the switch itself caused, before the fit is compared
    // with the new surface.
    refreshNow();
    // The desktop flag includes SDL's plain full-screen bit, so the test is for any of its bits
    // being set.
    EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, full);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(displayPictureFit(), fitPicture(surface->w, surface->h));
  }
  EXPECT_FALSE(keyWaiting());
}

}  // namespace
