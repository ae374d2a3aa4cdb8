#include "korset/blaster_env_offer.h"

#include "korset/setup_halt.h"
#include "korset/setup_keys.h"
#include "platform/console.h"
#include "soundcard/sound_card_config.h"

int offerBlasterEnv() {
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
