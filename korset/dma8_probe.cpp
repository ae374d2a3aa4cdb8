/*
 * Settles the 8-bit DMA channel; the lowered version stays in soundCard until probeDma16 reads it
 * again.
 */
#include "korset/dma8_probe.h"

#include "korset/dma_channel_search.h"
#include "korset/dsp_version_check.h"
#include "korset/result_table.h"
#include "korset/setup_halt.h"
#include "soundcard/sound_card_config.h"

void probeDma8() {
  // The test transfer picks its path by this field, so a 4.x DSP left as it is would exercise
  // dma16 instead.
  if (soundCard.dspVersion >= 4.0) soundCard.dspVersion = 3.0;
  soundCard.dma8 = showGivenChannel('D', dma8Row);
  const int channel = verifyDmaChannel({0, 3, 10000, &soundCard.dma8});
  if (channel != -1) {
    showRemark(dma8Row, " 8-bit DMA channel %u verified", static_cast<unsigned>(channel));
    return;
  }
  showRemark(dma8Row, "no 8-bit DMA channel found!");
  // Only a 16-bit card can do without an 8-bit channel.
  if (currentDspVersion() < 4.0) haltSetup();
}
