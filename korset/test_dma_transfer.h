#pragma once
// One short test transfer into the test region, to prove a DMA channel.
#include <cstdint>

constexpr int transferPollLimit = 200;  // polls of 1 ms each

// Records count samples at rate on the path soundCard.dspVersion selects
// (below 4.0 8-bit on dma8, else 16-bit on dma16); sets probing.transferDone
// when terminal count came within the poll limit.
void testDmaTransfer(std::uint16_t count, std::uint16_t rate);
