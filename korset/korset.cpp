#include "korset/korset.h"

#include "korset/blaster_variable.h"
#include "korset/dma_probe.h"
#include "korset/dsp_version_check.h"
#include "korset/port_probes.h"
#include "korset/probing.h"
#include "korset/setup_screens.h"
#include "platform/console.h"
#include "platform/host.h"
#include "soundcard/blaster_env_file.h"

// The flow of a run: the introduction, the BLASTER variable, the probes row
// by row, the general table and the question whether to write BLASTER.ENV.

// Row 1 says what the BLASTER variable holds; row 2 stays empty.
static void readBlasterVariable() {
  probing.blaster = hostEnvironment("BLASTER");
  probing.blasterFound = !probing.blaster.empty();
  if (probing.blasterFound)
    consolePrintf("The environment variable BLASTER is set to: %s\n\n", probing.blaster.c_str());
  else
    consoleWrite("No environment variale BLASTER found!\n\n");
  // blasterDigit leaves cardType alone when T is missing, so 0 means not given and the card type
  // check is skipped.
  probing.cardType = 0;
  blasterDigit(probing.blaster, 'T', probing.cardType);
}

// The final question on row 24: write BLASTER.ENV with the findings or not.
// Returns the exit code: 0, or 1 when the file could not be written.
static int offerBlasterEnv() {
  consoleGoto(1, messageRow);
  consoleWrite("Create file BLASTER.ENV with current findings [Y/N] ?");
  consoleGoto(1, messageRow);
  if (!waitForYesNo()) {
    consoleWrite("File BLASTER.ENV (needed by KORVAN) NOT created!      ");
    return 0;
  }
  if (writeSoundCardConfig() != 0) {
    // The old file, if any, is left as it was.
    consoleWrite("File BLASTER.ENV could NOT be written (disk full or read-only?)!");
    return 1;
  }
  consoleWrite("File BLASTER.ENV (needed by KORVAN) created!          ");
  return 0;
}

int korsetMain(int, char**) {
  showIntroduction();
  consoleClear();
  readBlasterVariable();
  printResultTable();
  probeBasePort();
  probeMixerPort();
  checkDspVersion();
  if (probing.cardType != 0) checkCardType();
  allocateTestBuffer();
  probeDma8();
  probeDma16();
  printGeneralTable();
  // The normal release; a halt in a DMA row does its own.
  releaseTestBuffer();
  return offerBlasterEnv();
}
