/*
 * Runs KORSHOW from its file names to the end of its key loop. korshowMain loads the files into a
 * Show, starts graphics, builds the common bands, fits the view and then leaves control to
 * runShowKeys. The Show object carries all state between these steps. No names, no graphics or no
 * loaded file each end the run with 1.
 */
#include "korshow/korshow.h"

#include <cstdio>

#include "korshow/show.h"
#include "korshow/show_keys.h"
#include "korshow/show_screen.h"
#include "korshow/y_range.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"

namespace {

constexpr const char* nothingText = "No file to show! Press any key.";

// Nothing to show: the message stays on the screen; a window waits for a key
// so that it can be read.
int nothingToShow(const Show& show) {
  // Standard error gets the message too, so it can be read where no window is open.
  std::fprintf(stderr, "%s\n", nothingText);
  drawShowScreen(show, nothingText);
  // Without a window there is nobody to press a key, and a key script should not lose a key to
  // this message; in both cases the program goes straight on to return 1.
  if (displayIsWindow() && !keyScriptInUse()) readWholeKey();
  return 1;
}

bool startGraphics() {
  // Both calls return 0 on success, and the mode is set only once the driver is registered.
  if (registerGraphicsDriver(vgaGraphicsDriver) != 0 || initGraphicsMode() != 0) {
    std::fprintf(stderr, "KORSHOW: no graphics\n");
    return false;
  }
  return true;
}

}  // namespace

const char* const korshowUsageText =
    "Usage: korshow FILE...\n"
    "KORSHOW shows one to six spectrum files (.OCT) of KORVAN over its plot, each\n"
    "a curve in its own colour, with a legend, a cursor, a difference view,\n"
    "weightings and the sound pressure of calibrated files. Each argument is one\n"
    "file name, blanks and all; a name without an extension that does not exist\n"
    "is tried with .OCT; names are found whatever their case.\n"
    "  --help    this text\n"
    "  --version the version\n"
    "  --        the arguments after it are file names, even when they begin\n"
    "            with --\n"
    "\n"
    "Keys: Left, Right, Home, End the cursor; TAB the cursor's curve; + - Up Down\n"
    "the y axis; d difference view; w weighting; p sound pressure; c calibrator;\n"
    "m microphone correction file; o octave and third-octave sums; r write the\n"
    "correction as a reference NAME.OCT for KORVAN; x write NAME.TXT; e or ESC\n"
    "end. A click in the plot moves the cursor, the mouse wheel shifts the y axis.\n"
    "\n"
    "Environment: KOR_DISPLAY (window or headless), KOR_SCALE, KOR_KEYS (a key\n"
    "script), KOR_CLOCK, KOR_SNAPSHOT (the last screen as PNG).\n"
    "\n"
    "Print Screen or F12 in the window writes the next free KORSHOW-NNN.png.\n"
    "\n"
    "Exit codes: 0 ended with e or ESC; 1 no named file can be shown; 2 a bad\n"
    "option or KOR_* variable; 3 key script exhausted; 5 the display went away.\n"
    "\n"
    "The manual: man korshow\n";

int korshowMain(int argc, char** argv) {
  const std::vector<std::string> names = fileNamesOf(argc, argv);
  // Checked before graphics start, so the usage text goes to the terminal and no window opens.
  if (names.empty()) {
    std::fputs(korshowUsageText, stderr);
    return 1;
  }
  Show show;
  const bool loaded = loadShownFiles(names, show.files, show.leftOutMessages);
  if (!startGraphics()) return 1;
  // Tested only after graphics are up, because nothingToShow draws its message on the plot screen.
  if (!loaded) return nothingToShow(show);
  // The bands index the lines of show.files, so they are built after loading and must be rebuilt
  // if the shown bands of a file change.
  show.bands = buildBandUnion(show.files);
  fitViewToCurves(show);
  runShowKeys(show);
  closeGraphicsMode();
  return 0;
}
