/*
 * Settles the card's two port addresses in soundCard and shows each in its row of the result
 * table. The base port comes from the BLASTER value if a DSP answers there, otherwise from a scan.
 * probeBasePort must run before probeMixerPort, which falls back on the base port.
 */
#include "korset/port_probes.h"

#include "korset/blaster_variable.h"
#include "korset/probing.h"
#include "korset/setup_screens.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"

std::uint16_t scanBasePort() {
  for (unsigned port = firstScannedPort; port <= lastScannedPort; ++port) {
    // resetDspProbing takes no port, so the candidate is stored first. After a scan without an
    // answer 0x350 stays here until probeBasePort stores the returned 0.
    soundCard.basePort = static_cast<std::uint16_t>(port);
    if (resetDspProbing()) return soundCard.basePort;
  }
  return 0;
}

// The port the variable gives, when a DSP answers there.
static bool givenPortAnswers() {
  std::uint16_t port = 0;
  if (!blasterHex(probing.blaster, 'A', port)) {
    showNotGiven(basePortRow);
    return false;
  }
  soundCard.basePort = port;
  showSetTo(basePortRow, "%3x hex", port);
  if (port != 0 && resetDspProbing()) return true;
  showRemark(basePortRow, "wrong entry!");
  beep();
  return false;
}

void probeBasePort() {
  if (!givenPortAnswers()) soundCard.basePort = scanBasePort();
  if (soundCard.basePort == 0) {
    showRemark(basePortRow, "no soundcard found in the range from 0x200h to 0x350h!");
    haltSetup();
  }
  showRemark(basePortRow, "soundcard verified at %3x hex!", soundCard.basePort);
}

void probeMixerPort() {
  std::uint16_t port = 0;
  if (blasterHex(probing.blaster, 'M', port))
    showSetTo(mixerPortRow, "%3x hex", port);
  else
    showNotGiven(mixerPortRow);
  soundCard.mixerPort = port;
  // Zero stands both for a missing M and for an entry of 0.
  if (soundCard.mixerPort == 0) {
    showRemark(mixerPortRow, "assumed to be equal to base I/O adress");
    soundCard.mixerPort = soundCard.basePort;
  } else {
    showRemark(mixerPortRow, "not checked!");
  }
}
