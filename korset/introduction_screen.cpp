/*
 * Shows a fixed help text and holds it until a key is pressed, because korsetMain clears the
 * screen right afterwards.
 */
#include "korset/introduction_screen.h"

#include "korset/setup_keys.h"
#include "platform/console.h"

// The 21 entries and the prompt take 22 rows, which leaves three free on a 25-row screen. A line
// wider than the screen would wrap and use up one of them.
static const char* const introductionLines[] = {
    "THIS PROGRAM WILL HELP YOU TO DETECT YOUR SOUNDCARD UNDER DOS FOR KORVAN!",
    "",
    "1. The blaster environment variable is read or",
    "2. The relevant settings are found automatically.",
    "3. Finally the relevant settings are checked and",
    "4. A file BLASTER.ENV is created for use with KORVAN.",
    "",
    "The BLASTER environment variable should be set in the form:",
    "",
    "SET BLASTER=A220 D1 I5 H5 M220 P330 T6",
    "",
    "with        Axxx - xxx being soundcard hexadecimal base adress",
    "            Dx   - x being  8-bit data transfer DMA channel",
    "            Hx   - x being 16-bit data transfer DMA channel",
    "            Ix   - x being the interrupt vector                  (optional)",
    "            Mxxx - xxx being mixer hexadecimal base adress       (optional)",
    "            Pxxx - xxx being MIDI hexadecimal adress             (optional)",
    "            Tx   - x being a code for SoundBlaster compatibility (optional)",
    "",
    "            for further details see your soundcard manual",
    "",
};

void showIntroduction() {
  consoleClear();
  for (const char* line : introductionLines) {
    consoleWrite(line);
    consoleWrite("\n");
  }
  consoleWrite("Press any key to continue!");
  // The wait takes an extended key as a whole; a byte left over would reach the Y/N question later
  // as a key of its own.
  waitForAnyKey();
}
