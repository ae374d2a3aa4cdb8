// KORSHOW's mouse in a real window on a virtual X display: a click of the
// left button and a turn of the wheel, sent through the X server.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenarios/korshow_fixture.h"
#include "tests/support/common/virtual_screen.h"

namespace {

TEST(KorshowWindow, ClickAndWheelReachTheCursorAndTheAxis) {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (!programOnPath(tool)) GTEST_SKIP() << tool << " is not installed: no virtual X display";
  VirtualScreen screen(1366, 768);
  ASSERT_TRUE(screen.running());
  WorkFolder folder;
  folder.write("THIRD.OCT", korshow::autopowerFile("Thirds", "1/3",
                                                   {"100.0\t-40.00\t0.00", "1000\t-30.00\t0.00",
                                                    "10000\t-50.00\t0.00"}));
  // The picture opens at scale 1 on this screen: window points are picture
  // points. 1100 Hz lies nearest to the file's band of 1000 Hz.
  const int x =
      45 + static_cast<int>(std::log10(1100.0 / 8.91251) * 502 / std::log10(22387.2 / 8.91251));
  std::string fault;
  std::thread mouse([&] {
    const std::string window = screen.waitForWindow("KORSHOW", 30);
    if (window.empty()) {
      fault = "no window";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screen.run("xdotool mousemove --window " + window + " " + std::to_string(x) + " 200 click 1");
    screen.run("xdotool click 4");
  });
  const ProgramResult result =
      runProgramIn(folder, KORSHOW_BIN, {"THIRD.OCT"},
                   {{"DISPLAY", screen.display()},
                    {"WAYLAND_DISPLAY", ""},
                    {"KOR_DISPLAY", "window"},
                    {"KOR_CLOCK", "real"},
                    {"KOR_KEYS", "{SNAP:before.png}{WAIT:6000}{SNAP:after.png}e"},
                    {"SDL_VIDEODRIVER", "x11"},
                    {"SDL_AUDIODRIVER", "dummy"}});
  mouse.join();
  ASSERT_EQ(fault, "");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const PngImage before = korvanSnapshot(folder, "before.png");
  const PngImage after = korvanSnapshot(folder, "after.png");
  EXPECT_EQ(korshow::readout(before).substr(0, 11), "  100.0 Hz:");
  EXPECT_EQ(korshow::readout(after).substr(0, 11), " 1000.0 Hz:");
  // One notch away from the user: the axis one division (10 dB) up.
  EXPECT_EQ(std::strtod(panelText(after, 10, 42, 4).c_str(), nullptr),
            std::strtod(panelText(before, 10, 42, 4).c_str(), nullptr) + 10.0)
      << panelText(before, 10, 42, 4) << " " << panelText(after, 10, 42, 4);
}

}  // namespace
