/*
 * Starts KORSET: main hands the command line, korsetMain, the program's name and the usage text to
 * runProgram and returns its result as the exit code.
 */
#include "korset/korset.h"
#include "platform/host.h"

namespace {

// The adjacent literals join into one string, so each screen line needs its own \n. Exit code 1
// for a halt is the value haltSetup passes to endProgram; a change there must be repeated here.
constexpr const char* usageText =
    "Usage: korset\n"
    "KORSET finds and checks the sound card of the emulated PC (its ports, DSP\n"
    "version and DMA channels) and writes BLASTER.ENV in the current folder,\n"
    "which KORVAN reads at every start. It takes no options beside these:\n"
    "  --help    this text\n"
    "  --version the version\n"
    "\n"
    "Environment: BLASTER (the card's settings, e.g. \"A220 D1 H5 I5 M220 P330 T6\";\n"
    "without it the ports are probed), KOR_CARD (the emulated card), KOR_CLOCK,\n"
    "KOR_DISPLAY (window or headless), KOR_SCALE, KOR_KEYS (a key script),\n"
    "KOR_SNAPSHOT (the last screen as PNG), KOR_SCREEN (the text console as a file).\n"
    "\n"
    "Print Screen or F12 in the window writes the next free KORSET-NNN.png.\n"
    "\n"
    "Exit codes: 0 done (BLASTER.ENV written, or declined with N); 1 halted or\n"
    "BLASTER.ENV not written; 2 a bad option or KOR_* variable; 3 key script\n"
    "exhausted; 5 the display went away.\n"
    "\n"
    "The manual: man korset\n";

}  // namespace

int main(int argc, char** argv) {
  return runProgram(argc, argv, korsetMain, {"KORSET", false, {"korset", usageText}});
}
