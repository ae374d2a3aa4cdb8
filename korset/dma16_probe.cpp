/*
 * Settles the 16-bit DMA channel, testing only on DSPs from 4.0. It must run after probeDma8,
 * which leaves such a card marked as 3.0; with that value the transfers would take the 8-bit path.
 */
#include "korset/dma16_probe.h"

#include "korset/dma_channel_search.h"
#include "korset/dsp_version_check.h"
#include "korset/result_table.h"
#include "platform/console.h"
#include "soundcard/sound_card_config.h"

static constexpr int eightBitOnlyRow = 22;

void probeDma16() {
  soundCard.dma16 = showGivenChannel('H', dma16Row);
  // The real version again: row 8 lowered it, and this one goes to the file.
  soundCard.dspVersion = currentDspVersion();
  if (soundCard.dspVersion < 4.0) {
    showRemark(dma16Row, "not allowed according to DSP_version!");
    soundCard.dma16 = noDmaChannel;
    return;
  }
  // The result is also stored through the pointer, so dma16 is final on both outcomes.
  const int channel = verifyDmaChannel({5, 7, 40000, &soundCard.dma16});
  if (channel != -1) {
    showRemark(dma16Row, "16-bit DMA channel %u verified", static_cast<unsigned>(channel));
    return;
  }
  showRemark(dma16Row, "no 16-bit DMA channel found!");
  consoleGoto(1, eightBitOnlyRow);
  consoleWrite("Soundcard can be operated with 8-bit resolution only!");
}
