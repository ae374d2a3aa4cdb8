// KORVAN in a real window on a virtual X display: resized the way a window
// manager or a user does it, at the start on a small laptop screen.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics.h"
#include "platform/window_fit.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/virtual_screen.h"

namespace {

struct Geometry {
  int x = -1, y = -1, width = 0, height = 0;
};

// xdotool's "X=..", "Y=..", "WIDTH=..", "HEIGHT=.." lines.
Geometry windowGeometry(const VirtualScreen& screen, const std::string& window) {
  std::istringstream lines(screen.run("xdotool getwindowgeometry --shell " + window));
  Geometry g;
  std::string line;
  while (std::getline(lines, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  return g;
}

void skipWithoutXTools() {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"})
    if (!programOnPath(tool)) GTEST_SKIP() << tool << " is not installed: no virtual X display";
}

std::map<std::string, std::string> windowEnvironment(const VirtualScreen& screen,
                                                     const std::string& keys) {
  return {{"DISPLAY", screen.display()},
          {"WAYLAND_DISPLAY", ""},
          {"KOR_DISPLAY", "window"},
          {"KOR_CLOCK", "real"},
          {"KOR_KEYS", keys},
          {"KOR_CARD", "sb16 line=noise:pink:0.05+sine:1000:0.2"},
          {"SDL_VIDEODRIVER", "x11"},
          {"SDL_AUDIODRIVER", "dummy"}};
}

void prepareFolder(const WorkFolder& folder) {
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=8\r\n");
}

TEST(KorvanWindow, OpensWhollyOnTheScreenAtTheLargestScaleThatFits) {
  skipWithoutXTools();
  struct Case {
    int width, height;
    int windowWidth, windowHeight;
  };
  for (const Case& c : {Case{1366, 768, 640, 480}, Case{1920, 1200, 1280, 960}}) {
    VirtualScreen screen(c.width, c.height);
    ASSERT_TRUE(screen.running());
    WorkFolder folder;
    prepareFolder(folder);
    Geometry seen;
    std::thread look([&] {
      const std::string window = screen.waitForWindow("KORVAN", 30);
      if (!window.empty()) seen = windowGeometry(screen, window);
    });
    const ProgramResult result =
        runProgramIn(folder, KORVAN_BIN, {}, windowEnvironment(screen, " {WAIT:2000}en"));
    look.join();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(seen.width, c.windowWidth) << c.width << "x" << c.height;
    EXPECT_EQ(seen.height, c.windowHeight) << c.width << "x" << c.height;
    EXPECT_GE(seen.x, 0);
    EXPECT_GE(seen.y, 0);
    EXPECT_LE(seen.x + seen.width, c.width);
    EXPECT_LE(seen.y + seen.height, c.height);
  }
}

// The title line of the picture: the same on every screen of the main menu.
bool titleLineShown(const PngImage& window, const PictureFit& fit, const PngImage& snapshot) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < screenWidth; ++x)
      if (window.at(fit.x + x, fit.y + y) != snapshot.at(x, y)) return false;
  return true;
}

TEST(KorvanWindow, ResizesWhileIdleAndWhileMeasuringKeepThePictureWhole) {
  skipWithoutXTools();
  VirtualScreen screen(1366, 768);
  ASSERT_TRUE(screen.running());
  WorkFolder folder;
  prepareFolder(folder);
  // Idle in the main menu for 4 s, then measuring for 5 s; in real clock
  // the script's times are the wall clock's from the start.
  const std::string keys =
      " {WAIT:4000}{SNAP:idle.png}s{WAIT:5000}{SNAP:measuring.png}s{WAIT:500}en";
  struct Resize {
    int atMs, width, height;
  };
  const Resize resizes[] = {{1000, 900, 500},  {2000, 337, 223}, {3000, 2000, 1500},
                            {5000, 1000, 800}, {6000, 337, 223}, {7000, 2000, 1500},
                            {8000, 900, 500}};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> faults;
  PngImage grabbed;
  std::thread resizer([&] {
    const std::string window = screen.waitForWindow("KORVAN", 30);
    if (window.empty()) {
      faults.push_back("no window");
      return;
    }
    for (const Resize& r : resizes) {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(r.atMs));
      screen.run("xdotool windowsize " + window + " " + std::to_string(r.width) + " " +
                 std::to_string(r.height));
      const Geometry g = windowGeometry(screen, window);
      if (g.width != r.width || g.height != r.height)
        faults.push_back("resize to " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                         " not taken");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    if (!screen.grabWindow(window, grabbed)) faults.push_back("no X screenshot");
  });
  const ProgramResult result =
      runProgramIn(folder, KORVAN_BIN, {}, windowEnvironment(screen, keys));
  resizer.join();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(faults, std::vector<std::string>{});

  // The picture KORVAN drew is whole at both moments.
  for (const char* name : {"idle.png", "measuring.png"}) {
    PngImage picture;
    ASSERT_TRUE(readPngImage((folder.path() / name).string(), picture)) << name;
    EXPECT_EQ(picture.width, screenWidth);
    EXPECT_EQ(picture.height, screenHeight);
  }
  // What the X server shows in the 900 x 500 window: the picture at scale 1,
  // centred, black bars beside it.
  PngImage snapshot;
  ASSERT_TRUE(readPngImage((folder.path() / "measuring.png").string(), snapshot));
  ASSERT_EQ(grabbed.width, 900);
  ASSERT_EQ(grabbed.height, 500);
  const PictureFit fit = fitPicture(900, 500);
  EXPECT_TRUE(titleLineShown(grabbed, fit, snapshot));
  for (const auto& [x, y] : {std::pair{0, 0},
                             {fit.x - 1, 250},
                             {fit.x + fit.width, 250},
                             {899, 499},
                             {450, fit.y - 1},
                             {450, fit.y + fit.height}})
    EXPECT_EQ(grabbed.at(x, y), 0u) << x << "," << y;
}

}  // namespace
