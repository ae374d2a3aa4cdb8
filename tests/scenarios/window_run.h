#pragma once
// Running the programs in a real window on a virtual X display: the
// environment, the window's place and size as the X server has it, and the
// X tools the tests need.
#include <map>
#include <string>

#include "tests/support/common/virtual_screen.h"

struct Geometry {
  int x = -1, y = -1, width = 0, height = 0;
};

// xdotool's view of a window.
Geometry windowGeometry(const VirtualScreen& screen, const std::string& window);

// Skips the test (GTEST_SKIP in the caller's body) when Xvfb, xdotool or xwd is missing.
#define SKIP_WITHOUT_X_TOOLS()                        \
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) \
    if (!programOnPath(tool)) GTEST_SKIP() << tool << " is not installed: no virtual X display"

// A window on screen, the real clock, the key script keys and an emulated
// card with a signal; no sound.
std::map<std::string, std::string> windowEnvironment(const VirtualScreen& screen,
                                                     const std::string& keys);
