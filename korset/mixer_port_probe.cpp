/*
 * Records the mixer port untested; it must follow probeBasePort, whose port is the fallback.
 */
#include "korset/mixer_port_probe.h"

#include "korset/blaster_variable.h"
#include "korset/probing_state.h"
#include "korset/result_table.h"
#include "soundcard/sound_card_config.h"

void probeMixerPort() {
  std::uint16_t port = 0;
  if (blasterHex(probing.blaster, 'M', port))
    showSetTo(mixerPortRow, "%3x hex", port);
  else
    showNotGiven(mixerPortRow);
  soundCard.mixerPort = port;
  // An M item without a leading hexadecimal digit also gives 0, so it ends at the base port too.
  if (soundCard.mixerPort == 0) {
    showRemark(mixerPortRow, "assumed to be equal to base I/O adress");
    soundCard.mixerPort = soundCard.basePort;
  } else {
    showRemark(mixerPortRow, "not checked!");
  }
}
