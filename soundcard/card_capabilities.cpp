/*
 * Derives a card's abilities from its DSP version and narrows the 16-bit path by the configured
 * DMA channel.
 */
#include "soundcard/card_capabilities.h"

#include "soundcard/sound_card_config.h"

CardCapabilities capabilitiesOf(double dspVersion) {
  CardCapabilities can;
  can.sixteenBitPath = dspVersion >= 4.0;
  if (dspVersion >= 4.0) {
    can.mixer = MixerChip::ct1745;
  } else if (dspVersion >= 3.0) {
    can.mixer = MixerChip::ct1345;
  }
  can.levelStep = can.mixer == MixerChip::ct1745 ? 2 : 4;
  can.fixedSampleRate = dspVersion < 3.0 ? 11025 : 0;
  return can;
}

CardCapabilities cardCapabilities() {
  CardCapabilities can = capabilitiesOf(soundCard.dspVersion);
  // Version 4.05 with dma16 8 loses the 16-bit path but keeps ct1745 and 2 dB steps.
  can.sixteenBitPath = can.sixteenBitPath && soundCard.dma16 >= 5 && soundCard.dma16 <= 7;
  return can;
}
