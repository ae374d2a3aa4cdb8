#include "korshow/korshow.h"
#include "platform/host.h"

namespace {

constexpr const char* usageText =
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

}  // namespace

int main(int argc, char** argv) {
  return runProgram(argc, argv, korshowMain, {"KORSHOW", true, {"korshow", usageText}});
}
