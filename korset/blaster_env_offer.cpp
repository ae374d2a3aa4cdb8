/*
 * Asks whether to keep the findings and turns the outcome into the exit code; a "no" still counts
 * as success.
 */
#include "korset/blaster_env_offer.h"

#include "korset/result_table.h"
#include "korset/setup_keys.h"
#include "platform/console.h"
#include "soundcard/blaster_env_file.h"

int offerBlasterEnv() {
  consoleGoto(1, messageRow);
  consoleWrite("Create file BLASTER.ENV with current findings [Y/N] ?");
  // Back to column 1, so the reply overwrites the question; the blanks ending the shorter replies
  // cover its tail.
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
