#pragma once
// A virtual X display (Xvfb) for scenario tests that need a real window and
// a real X server between the program and the screen, and the X tools that
// act on it (xdotool to resize, xwd to look).
#include <sys/types.h>

#include <string>

#include "tests/support/common/png_image.h"

// True when the named program is on PATH.
bool programOnPath(const std::string& name);

class VirtualScreen {
 public:
  // Starts Xvfb at a display number of its choosing with a screen of width x height.
  VirtualScreen(int width, int height);
  ~VirtualScreen();
  bool running() const { return pid_ > 0; }
  // Ends the X server now, as a session's end or a crash of it would.
  void stop();
  // Starts a window manager (openbox) on the display, for what only one
  // does (full screen); false when there is none to start.
  bool startWindowManager();
  const std::string& display() const { return display_; }  // ":N"
  // Runs an X tool on this display; its standard output, "" when it failed.
  std::string run(const std::string& command) const;
  // The id of the first window whose title is title, waiting up to seconds for it; "" if none.
  std::string waitForWindow(const std::string& title, int seconds) const;
  // What window id shows on the screen now (an X screenshot); false when it cannot be read.
  bool grabWindow(const std::string& window, PngImage& image) const;

 private:
  pid_t pid_ = -1;
  pid_t windowManager_ = -1;
  std::string display_;
};
