// KORVAN in a real window on a virtual X display: resized the way a window
// manager or a user does it, at the start on a small laptop screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics.h"
#include "platform/window_fit.h"
#include "tests/scenarios/window_run.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/virtual_screen.h"
#include "tests/support/platform/window_picture.h"

namespace {

void prepareFolder(const WorkFolder& folder) {
  // With both files present the start asks for no RETURN, so the key scripts here begin with the
  // blank that closes the info box.
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=8\r\n");
}

// At the largest whole scale that fits, or at KOR_SCALE: a scale whose
// window would run off the screen is lowered to the largest that fits, and
// said once.
TEST(KorvanWindow, OpensWhollyOnTheScreenAtTheLargestScaleThatFits) {
  SKIP_WITHOUT_X_TOOLS();
  struct Case {
    int width, height;
    const char* scale;
    int windowWidth, windowHeight;
    const char* said;
  };
  const Case cases[] = {
      {1366, 768, "", 640, 480, ""},
      {1920, 1200, "", 1280, 960, ""},
      {1920, 1080, "1.5", 960, 720, ""},
      {1366, 768, "3", 1024, 768,
       "KORVAN: KOR_SCALE=3 makes a 1920x1440 window, larger than the screen's 1366x768; "
       "opening at 1.6 (1024x768)\n"},
  };
  for (const Case& c : cases) {
    VirtualScreen screen(c.width, c.height);
    ASSERT_TRUE(screen.running());
    WorkFolder folder;
    prepareFolder(folder);
    Geometry seen;
    std::thread look([&] {
      const std::string window = screen.waitForWindow("KORVAN", 30);
      if (!window.empty()) seen = windowGeometry(screen, window);
    });
    auto environment = windowEnvironment(screen, " {WAIT:2000}en");
    environment["KOR_SCALE"] = c.scale;
    const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {}, environment);
    look.join();
    const std::string what =
        std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.scale;
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(seen.width, c.windowWidth) << what;
    EXPECT_EQ(seen.height, c.windowHeight) << what;
    EXPECT_GE(seen.x, 0);
    EXPECT_GE(seen.y, 0);
    EXPECT_LE(seen.x + seen.width, c.width);
    EXPECT_LE(seen.y + seen.height, c.height);
    const std::string said = c.said;
    const std::size_t at = result.err.find(said);
    if (said.empty()) {
      EXPECT_EQ(result.err.find("KOR_SCALE"), std::string::npos) << what << ": " << result.err;
    } else {
      EXPECT_NE(at, std::string::npos) << result.err;
      EXPECT_EQ(result.err.find(said, at + 1), std::string::npos) << "said once";
    }
  }
}

// The window's inside as the X server has it, and the frame round it
// (xwininfo's absolute place; _NET_FRAME_EXTENTS: left, right, top, bottom).
struct FramedWindow {
  int x = -1, y = -1, width = 0, height = 0;
  int left = -1, right = -1, top = -1, bottom = -1;
};

FramedWindow framedWindow(const VirtualScreen& screen, const std::string& window) {
  FramedWindow w;
  std::istringstream lines(screen.run("xwininfo -id " + window));
  std::string line;
  while (std::getline(lines, line)) {
    std::sscanf(line.c_str(), " Absolute upper-left X: %d", &w.x);
    std::sscanf(line.c_str(), " Absolute upper-left Y: %d", &w.y);
    std::sscanf(line.c_str(), " Width: %d", &w.width);
    std::sscanf(line.c_str(), " Height: %d", &w.height);
  }
  std::sscanf(screen.run("xprop -id " + window + " _NET_FRAME_EXTENTS").c_str(),
              "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &w.left, &w.right, &w.top,
              &w.bottom);
  return w;
}

// Under a window manager the frame (title bar and borders) counts too: the
// window with its frame lies inside the screen, as large as fits, and the
// lowering is said once.
TEST(KorvanWindow, UnderAWindowManagerTheWindowAndItsFrameStayOnTheScreen) {
  SKIP_WITHOUT_X_TOOLS();
  for (const char* tool : {"xwininfo", "xprop"})
    if (!programOnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  VirtualScreen screen(1366, 768);
  ASSERT_TRUE(screen.running());
  if (!screen.startWindowManager()) GTEST_SKIP() << "openbox is not installed";
  WorkFolder folder;
  prepareFolder(folder);
  FramedWindow seen;
  std::thread look([&] {
    const std::string window = screen.waitForWindow("KORVAN", 30);
    if (window.empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    seen = framedWindow(screen, window);
  });
  auto environment = windowEnvironment(screen, " {WAIT:3000}en");
  environment["KOR_SCALE"] = "3";
  const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {}, environment);
  look.join();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  ASSERT_GE(seen.top, 1) << "no frame: the window manager did not frame the window";
  EXPECT_GE(seen.x - seen.left, 0);
  EXPECT_GE(seen.y - seen.top, 0);
  EXPECT_LE(seen.x + seen.width + seen.right, 1366);
  EXPECT_LE(seen.y + seen.height + seen.bottom, 768);
  // As large as fits: the frame takes the screen's height, give or take the rounding.
  EXPECT_GE(seen.height + seen.top + seen.bottom, 767);
  EXPECT_NEAR(seen.width * 3.0, seen.height * 4.0, 4.0);
  const std::string said =
      "KORVAN: KOR_SCALE=3 makes a 1920x1440 window, larger than the "
      "screen's 1366x768 with the window's frame; opening at ";
  const std::size_t at = result.err.find(said);
  ASSERT_NE(at, std::string::npos) << result.err;
  EXPECT_NE(
      result.err.find("(" + std::to_string(seen.width) + "x" + std::to_string(seen.height) + ")\n"),
      std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find("KOR_SCALE", at + said.size()), std::string::npos) << "said once";
}

TEST(KorvanWindow, ResizesWhileIdleAndWhileMeasuringKeepThePictureWhole) {
  SKIP_WITHOUT_X_TOOLS();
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
  // What the X server shows in the 900 x 500 window: the picture filling
  // its height, scaled sharply, black bars beside it. The title line is the
  // same on every screen of the main menu.
  PngImage snapshot;
  ASSERT_TRUE(readPngImage((folder.path() / "measuring.png").string(), snapshot));
  ASSERT_EQ(grabbed.width, 900);
  ASSERT_EQ(grabbed.height, 500);
  EXPECT_EQ(fitPicture(900, 500), (PictureFit{117, 0, 666, 500}));
  EXPECT_EQ(windowPictureFaults(grabbed, snapshot, 0, 15), "");
}

// The picture fills whatever window it gets, and the screen's height in
// full screen; on a silent input nothing of it changes, so the window and
// the snapshot after it are compared pixel by pixel.
TEST(KorvanWindow, ThePictureFillsAnyWindowAndTheFullScreen) {
  SKIP_WITHOUT_X_TOOLS();
  VirtualScreen screen(1366, 768);
  ASSERT_TRUE(screen.running());
  WorkFolder folder;
  prepareFolder(folder);
  struct Look {
    const char* how;  // an xdotool command on the window
    int width, height;
    PictureFit fit;
    PngImage grabbed;
  };
  std::vector<Look> looks = {
      {"windowsize %w 1000 600", 1000, 600, {100, 0, 800, 600}, {}},
      {"windowsize %w 500 375", 500, 375, {0, 0, 500, 375}, {}},
  };
  // Full screen is the window manager's to give.
  if (screen.startWindowManager())
    looks.push_back({"key --window %w alt+Return", 1366, 768, {171, 0, 1024, 768}, {}});
  else
    std::printf("openbox is not installed: full screen is not tried\n");
  std::vector<std::string> faults;
  std::thread look([&] {
    const std::string window = screen.waitForWindow("KORVAN", 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (Look& l : looks) {
      std::string command = l.how;
      command.replace(command.find("%w"), 2, window);
      screen.run("xdotool " + command);
      std::this_thread::sleep_for(std::chrono::milliseconds(600));
      if (!screen.grabWindow(window, l.grabbed)) faults.push_back(std::string("no grab: ") + l.how);
    }
  });
  auto environment = windowEnvironment(screen, " {WAIT:5000}{SNAP:still.png}en");
  environment["KOR_CARD"] = "sb16 line=silence";
  const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {}, environment);
  look.join();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(faults, std::vector<std::string>{});
  PngImage still;
  ASSERT_TRUE(readPngImage((folder.path() / "still.png").string(), still));
  for (const Look& l : looks) {
    EXPECT_EQ(l.grabbed.width, l.width) << l.how;
    EXPECT_EQ(l.grabbed.height, l.height) << l.how;
    EXPECT_EQ(fitPicture(l.width, l.height), l.fit) << l.how;
    if (l.grabbed.width == l.width && l.grabbed.height == l.height) {
      EXPECT_EQ(windowPictureFaults(l.grabbed, still), "") << l.how;
    }
  }
}

}  // namespace
