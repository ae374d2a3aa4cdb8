#include "korshow/korshow.h"

#include <cstdio>

#include "korshow/band_union.h"
#include "korshow/show_keys.h"
#include "korshow/show_screen.h"
#include "korshow/shown_files.h"
#include "korshow/y_range.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace {

constexpr const char* usageText = "Usage: KORSHOW FILE.OCT ... (one to six spectrum files)";
constexpr const char* nothingText = "No file to show! Press any key.";

// Nothing to show: the message stays on the screen; a window waits for a key
// so that it can be read.
int nothingToShow() {
  std::fprintf(stderr, "%s\n", nothingText);
  drawShowScreen(nothingText);
  if (displayIsWindow() && !keyScriptInUse()) readWholeKey();
  return 1;
}

bool startGraphics() {
  if (registerGraphicsDriver(vgaGraphicsDriver) != 0 || initGraphicsMode() != 0) {
    std::fprintf(stderr, "KORSHOW: no graphics\n");
    return false;
  }
  return true;
}

}  // namespace

int korshowMain(int argc, char** argv) {
  const std::vector<std::string> names = fileNamesOf(argc, argv);
  if (names.empty()) {
    std::fprintf(stderr, "%s\n", usageText);
    return 1;
  }
  const bool loaded = loadShownFiles(names);
  if (!startGraphics()) return 1;
  if (!loaded) return nothingToShow();
  buildBandUnion(shownFiles);
  fitViewToCurves();
  runShowKeys();
  closeGraphicsMode();
  return 0;
}
