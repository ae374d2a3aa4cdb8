#pragma once
// Rows 8 and 9: the 8-bit and the 16-bit DMA channel, each proven by short
// test transfers into the test region.
#include <cstdint>

#include "soundcard/block_acquisition.h"

constexpr std::uint8_t noDmaChannel = 8;
constexpr int transferPollLimit = 200;  // polls of 1 ms each

// Records count samples at rate on the channel's path; sets
// probing.transferDone when terminal count came within the poll limit.
void testDmaTransfer(TransferChannel channel, std::uint16_t count, std::uint16_t rate);

// Sets soundCard.dma8 (8 = none). The transfers take the 8-bit path whatever
// the DSP version. Halts when no channel works on a DSP below 4.0.
void probeDma8();
// Re-reads and stores the DSP version, then sets soundCard.dma16 (8 = none).
// Without a 16-bit channel row 22 says the card works with 8 bits only.
void probeDma16();
