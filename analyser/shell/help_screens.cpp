/*
 * Puts full-screen texts on the text console while the options are being read, and holds each one
 * until a key is pressed. Control comes from parseCommandLine through applyOption, which
 * runStartUp calls before initGraphics, so the console is still the screen in use. The texts are
 * lists of lines ended by nullptr, and one shared routine prints them. The calibration and
 * impedance screens also leave a request in the setup record; the mode itself starts much later,
 * at the end of runStartUp.
 */
#include "analyser/shell/help_screens.h"

#include <cstring>

#include "analyser/analyser_setup.h"
#include "analyser/key_dialogue.h"
#include "platform/console.h"

namespace {

// The letters listed here are the ones applyOption switches on, so a new option needs its case
// there, its line here and its line in usageText. An empty string is a blank row, not the end:
// only the closing nullptr stops showTextScreen, and without it the loop would run past the array.
const char* const optionHelp[] = {
    "Parameters may be passed over to the program in the form:",
    "      KORVAN -par1 -par2 -par3 -par4 -par5 . . . ",
    "The '-' sign may be ommitted or alternatively replaced by a '/' sign",
    "",
    "The following parameters are supported (in alphabetical order)",
    "?  - display this help screen",
    "b* - set blocksize in k-samples (allowed *: 1, 2, 4, 8, 16; Default: 4)",
    "c  - calibration mode (absolute mixer calibration)",
    "i  - impedance measurement mode (uses -o, -w and -b settings)",
    "f* - set sampling frequency [kHz] (allowed *: 11, 22, 44; Default: 44)",
    "o* - set octave bands (allowed *: 3, 6, 12, 24; Default: 6)",
    "p* - sets page frame for 64k memory blocks (allowed: 1 or 2; Default: 1)",
    "s* - output sine of * Hz (Line: approx. 80mV, Mic: -30 dB) at Line Out",
    "t* - shows 512 samples (trigger setting *: +, -,  ; Default: )",
    "w* - set time window (0-none, 1-Hanning, 2-Hamming, 3-Blackman; Default: 1)",
    "x  - exchange channels Left<->Right for Line Input (CT1745-mixer/SB16-card only)",
    "",
    "In the main menu <H> switches the peak hold on and off (light red curve).",
    "In the main menu <L> switches the sound level meter and its readout on and off.",
    nullptr};

// Shown for the option c. The xx in LEVTABxx.CAL is the sampling resolution, which gives the two
// names LEVTAB8.CAL and LEVTAB16.CAL that usageText lists.
const char* const calibrationIntro[] = {
    "#############################  CONGREGULATIONS  #############################",
    "",
    "You have selected the 'Calibration Mode' which will move your computer and",
    "soundcard together with KORVAN from a nice, uncalibrated display tool to a",
    "calibrated measuring device!",
    "",
    "All you need for this is:",
    "- an accurate voltage measuring device (digital multimeter preferred)",
    "- an adjustable (pre-)amplifier to achieve full input level (optional, but",
    "  recommended for best resolution especially for 8-bit sampling)",
    "- a sinus generator with stable frequency and amplitude (optional, as KORVAN",
    "  will provide during the calibration procedure a 1000 Hz sine signal with ",
    "  approximately 80 mV amplitude at the Line Out plugs)",
    "- some time (approx. 2 minutes)",
    "",
    "Calibration will be performed for both Mic & Line input for all possible input",
    "ranges, so that in each input range your system will be level calibrated.",
    "Finally KORVAN will create a file called LEVTABxx.CAL (xx standing for your",
    "sampling resolution), which will be used in future.",
    "However, your soundcard may have frequency dependant sensivity, which is not",
    "covered by this procedure. For this it is recommended to measure the response",
    "of the soundcard to your input spectrum first and store the result into a file",
    "that is used as a reference spectrum by the command File/Load/Reference",
    "",
    nullptr};

// Written as they stand, not as print formats: the percent sign of line 15
// is a single one.
const char* const impedanceIntro[] = {
    "#########################  IMPEDANCE MEASUREMENT MODE #########################",
    "",
    "You have selected the 'Impedance Measurement Mode' which will enable you to",
    "measure the impedance amplitude of any complex resistance with KORVAN.EXE!",
    "Use the line input for the measurement of voltages. Please always ensure,",
    "that the line input GROUND is connected to the amplifier output GROUND.",
    "Otherwise you may short-circuit/damage your amplifier and/or soundcard!",
    "The general setup for impedance measurement is:",
    "1. Connect the unknown impedance Zx in series with a known resistor Rref.",
    "   It is recommended to choose Rmax > Rref > Rmin, e.g. Rref=sqrt(Rmax*Rmin).",
    "2. Connect this circuit to your amplifier so that Rref is connected to GROUND.",
    "3. Feed a defined broadband signal (e.g. pink noise) into the amplifier.",
    "4. Adjust the amplifiers output level to give realistic voltage input without",
    "   overloading/destroying Zx and select the proper input range for KORVAN.",
    "   Only up to 50% of the maximum input level in that range should be used.",
    "5. Measure the voltage across Rref. The result will be stored temporary.",
    "6. Exchange Zx and Rref so that Zx is connected to amplifier GROUND.",
    "7. With the same input signal and input range measure the voltage across Zx.",
    "8. Input the resistance value of Rref in Ohm.",
    "The impedance amplitude becomes: Zx=(Ux/Uref)*Rref.",
    "Finally the resulting impedance is displayed can be stored in a file.",
    "You will be guided step by step through the measurement by the program.",
    "",
    nullptr};

// Clears the console, prints the lines from the top-left corner and waits
// for one key; the closing line has no line end while it waits. A line of the full width
// has already moved the cursor to the next row: a line end would leave a
// blank row behind it.
void showTextScreen(const char* const* lines) {
  // Clearing first puts the cursor in the top-left corner, so the line lengths alone decide where
  // each row falls.
  consoleClear();
  // The test is on the pointer, not on the text: an entry "" has length 0, is written as nothing
  // and still gets its line end, which makes the blank row.
  for (const char* const* line = lines; *line != nullptr; ++line) {
    consoleWrite(*line);
    // A line longer than consoleColumns gets no line end either, so the next entry would go on in
    // the row it spilled into. Keep the entries within the console's width.
    if (std::strlen(*line) < consoleColumns) consoleWrite("\n");
  }
  consoleWrite("Press any key to continue!");
  // Any key will do, and its value is not looked at here.
  readKey();
  // Whatever the start-up prints next begins on a line of its own.
  consoleWrite("\n");
}

}  // namespace

// Returns like the other two screens once a key is pressed. It is applyOption that then ends the
// program with exit code 1, so options after the ? or h are not reached.
void showOptionHelp() {
  showTextScreen(optionHelp);
}

// The request is only noted here, and runStartUp tests it after the main screen is drawn and the
// input is set. Given "-i -c", the impedance text is shown first and this one second, as the
// options are read from left to right, but runStartUp still runs the calibration before the
// impedance mode.
void showCalibrationIntro() {
  setup.calibrationRequested = 1;
  showTextScreen(calibrationIntro);
}

// Works as showCalibrationIntro does, with a request of its own, so both modes can be asked for in
// one command line.
void showImpedanceIntro() {
  setup.impedanceRequested = 1;
  showTextScreen(impedanceIntro);
}
