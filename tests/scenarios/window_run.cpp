/*
 * Connects a test to a VirtualScreen in both directions: the environment sends a program's window
 * to that screen, and xdotool, run on the same screen, tells where the window ended up.
 */
#include "tests/scenarios/window_run.h"

#include <cstdlib>
#include <sstream>

Geometry windowGeometry(const VirtualScreen& screen, const std::string& window) {
  // xdotool's "X=..", "Y=..", "WIDTH=..", "HEIGHT=.." lines.
  std::istringstream lines(screen.run("xdotool getwindowgeometry --shell " + window));
  // A value that xdotool does not print keeps its default, so a failed query gives -1, -1, 0, 0.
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

std::map<std::string, std::string> windowEnvironment(const VirtualScreen& screen,
                                                     const std::string& keys) {
  // The empty value removes WAYLAND_DISPLAY, leaving X as the display.
  return {{"DISPLAY", screen.display()},
          {"WAYLAND_DISPLAY", ""},
          {"KOR_DISPLAY", "window"},
          {"KOR_CLOCK", "real"},
          {"KOR_KEYS", keys},
          {"KOR_CARD", "sb16 line=noise:pink:0.05+sine:1000:0.2"},
          {"SDL_VIDEODRIVER", "x11"},
          {"SDL_AUDIODRIVER", "dummy"}};
}
