/*
 * Runs the detection in a fixed order, each step leaving its findings in soundCard and probing for
 * the next. The base port comes first because the DSP calls depend on it, and the test buffer must
 * exist before the DMA rows use it.
 */
#include "korset/korset.h"

#include "korset/base_port_probe.h"
#include "korset/blaster_env_offer.h"
#include "korset/blaster_variable.h"
#include "korset/dma_probe.h"
#include "korset/dsp_version_check.h"
#include "korset/general_table.h"
#include "korset/introduction_screen.h"
#include "korset/mixer_port_probe.h"
#include "korset/probing_state.h"
#include "korset/result_table.h"
#include "korset/test_buffer.h"
#include "platform/console.h"
#include "platform/host.h"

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
