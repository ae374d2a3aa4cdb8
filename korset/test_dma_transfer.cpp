/*
 * Starts one recording and polls the DMA counter until it runs out or the limit is reached.
 */
#include "korset/test_dma_transfer.h"

#include "korset/probing_state.h"
#include "platform/ports.h"
#include "soundcard/block_acquisition.h"

static constexpr unsigned waitAfterTimeConstantMs = 10;

void testDmaTransfer(std::uint16_t count, std::uint16_t rate) {
  startBlockTransfer(probing.dmaPage, count, rate, waitAfterTimeConstantMs);
  probing.transferDone = 0;
  probing.pollCount = 0;
  // 1000 samples at 10000 Hz take 100 ms, well within the 200 polls.
  do {
    const std::uint16_t remaining = readTransferCount();
    delayMs(1);
    ++probing.pollCount;
    // The counter steps from 0 to 0xFFFF at terminal count.
    if (remaining == 0xFFFF) probing.transferDone = 1;
  } while (!probing.transferDone && probing.pollCount < transferPollLimit);
}
