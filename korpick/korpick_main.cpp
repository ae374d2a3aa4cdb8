/*
 * Starts KORPICK by handing korpickMain to the shared runProgram, together with the program's name
 * and its help text.
 */
#include "korpick/korpick.h"
#include "platform/host.h"

namespace {

// Exit codes 0 and 1 in this text are korpickMain's own return values, so a change there has to be
// made here as well.
constexpr const char* usageText =
    "Usage: korpick\n"
    "KORPICK lists the spectrum files named in octlist (one name a line) in the\n"
    "current folder with their titles, lets you mark one to six of them (Up, Down,\n"
    "space) and writes disp.bat on RETURN; sh disp.bat starts KORSHOW with them.\n"
    "It takes no options beside these:\n"
    "  --help    this text\n"
    "  --version the version\n"
    "\n"
    "Environment: KOR_DISPLAY (window or headless), KOR_SCALE, KOR_KEYS (a key\n"
    "script), KOR_CLOCK, KOR_SNAPSHOT (the last screen as PNG), KOR_SCREEN (the\n"
    "text console as a file).\n"
    "\n"
    "Print Screen or F12 in the window writes the next free KORPICK-NNN.png.\n"
    "\n"
    "Exit codes: 0 disp.bat written; 1 nothing to choose or disp.bat not written;\n"
    "2 a bad option or KOR_* variable; 3 key script exhausted; 5 the display went\n"
    "away.\n"
    "\n"
    "The manual: man korpick\n";

}  // namespace

int main(int argc, char** argv) {
  return runProgram(argc, argv, korpickMain, {"KORPICK", false, {"korpick", usageText}});
}
