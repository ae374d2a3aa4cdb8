#include "platform/display_gone.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/host_environment.h"
#include "platform/pending_files.h"

namespace {

// Xlib's types, as far as they are used: its Display stays opaque.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

std::string shownTitle = "KORVAN";
std::string displayName;

// Xlib calls this when the connection is lost; it must not return.
int onConnectionLost(void*) {
  endForDisplayGone();
}

}  // namespace

void watchForDisplayGone(const char* title) {
  shownTitle = title;
  displayName = hostEnvironment("DISPLAY");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // Only the library SDL already loaded: NOLOAD never brings in another.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler")))
    set(onConnectionLost);
  dlclose(xlib);  // SDL keeps its own reference
}

void endForDisplayGone() {
  // The window's connection is only used between the programs' file
  // writes (a refresh never runs inside one); a beside-file still pending
  // is removed all the same, and the terminal is given back.
  removePendingFiles();
  std::fprintf(stderr, "%s: the display went away: %s\n", shownTitle.c_str(),
               displayName.empty() ? "(unnamed)" : displayName.c_str());
  consoleRestoreTerminal();
  std::fflush(nullptr);
  std::_Exit(displayGoneExitCode);
}
