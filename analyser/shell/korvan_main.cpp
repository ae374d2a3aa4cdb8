/*
 * Chooses between the two ways the program can run and turns the result into the process's exit
 * code. A command line that asks for analysis goes to analyseMain without a screen; any other goes
 * to korvanMain, the interactive analyser with its start-up, menu and exit path. The usage text
 * travels with the second way only.
 */
#include "analyser/shell/analyse_command.h"
#include "analyser/shell/main_menu.h"
#include "platform/host.h"

namespace {

// One string: the adjacent literals are joined, so each line carries its own line end. The
// single-letter options must agree with applyOption. The two long ones have no case there:
// parseCommandLine strips just one sign, so "--help" would arrive with '-' as its letter and be
// ignored, which is why this text is handed to runProgram.
constexpr const char* usageText =
    "Usage: korvan [OPTION]...\n"
    "KORVAN, a 1/n-octave real-time audio spectrum analyser, on an emulated PC with\n"
    "a sound card. It works in the current folder: BLASTER.ENV (written by korset),\n"
    "KORVAN.DEF, LEVTAB8.CAL, LEVTAB16.CAL and the spectrum files *.OCT.\n"
    "\n"
    "Options (the prefix - or / is optional, letters in either case):\n"
    "  -bN       block size in k-samples: 1, 2, 4, 8, 16 (default 4)\n"
    "  -c        calibration mode\n"
    "  -fN       sampling rate in kHz: 11, 22, 44 (default 44)\n"
    "  -i        impedance measurement mode\n"
    "  -oN       bands per octave: 3, 6, 12, 24 (default 6)\n"
    "  -pN       page frame of the sample buffer: 1, 2 (default 1)\n"
    "  -sHZ      sine test tone of HZ hertz at the card's line output\n"
    "  -t[+|-]   time view, untriggered or triggered on the rising (+) or\n"
    "            falling (-) slope\n"
    "  -wN       window: 0 Uniform, 1 Hanning, 2 Hamming, 3 Blackman (default 1)\n"
    "  -x        exchange the left and right channel of the line input\n"
    "  -?, -h, ? the option help screen\n"
    "  --help    this text\n"
    "  --version the version\n"
    "\n"
    "Environment: KOR_CARD (the emulated card and its jacks), KOR_CLOCK (real or\n"
    "fast), KOR_DISPLAY (window or headless), KOR_SCALE (the window's size),\n"
    "KOR_KEYS (a key script), KOR_SNAPSHOT (the last screen as PNG), KOR_SCREEN\n"
    "(the text console as a file).\n"
    "\n"
    "Print Screen or F12 in the window writes the next free KORVAN-NNN.png.\n"
    "\n"
    "Exit codes: 0 Exit; 1 option help or a start-up failure; 2 a bad option or\n"
    "KOR_* variable; 3 key script exhausted; 4 no capture device; 5 the display\n"
    "went away.\n"
    "\n"
    "Whole recordings, without window, key script or BLASTER.ENV:\n"
    "  korvan --analyse [-bN] [-oN] [-wN] [-fN] [--period SECONDS]\n"
    "                   [--sensitivity MV_PER_PA] FILE...\n"
    "measures each sound file (its first channel) from its first to its last\n"
    "sample, writes NAME.OCT (the average spectrum) and NAME.LEV (the level log,\n"
    "rows every SECONDS, default 1) into the current folder and prints a line per\n"
    "file: File, Duration[s], LAeq, LAFmax, LAFmin, LCpeak, LZeq. An unreadable\n"
    "file is named on standard error and makes the exit code 1.\n"
    "\n"
    "The manual: man korvan\n";

}  // namespace

int main(int argc, char** argv) {
  // Asked before anything else, because file names would otherwise reach parseCommandLine, which
  // takes the first letter of any argument as an option: "song.wav" would request a test tone.
  if (asksForAnalysis(argc, argv)) return runWithoutScreen(argc, argv, analyseMain, "korvan");
  return runProgram(argc, argv, korvanMain, {"KORVAN", true, {"korvan", usageText}});
}
