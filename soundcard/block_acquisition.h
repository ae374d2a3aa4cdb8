#pragma once
// One block of samples into sampleBuffer by a single DMA transfer.
#include <cstdint>

#include "soundcard/dma_ports.h"

// Returns 0 when the block has landed, non-zero when the transfer did not
// reach terminal count in time (a wrong channel, a silent card).
int acquireBlock(std::uint16_t count, std::uint16_t rate);
// What the time-out says, for the caller to show.
extern const char* const acquisitionTimeoutText;

// The steps of a transfer: program the DMA channel for one single transfer
// of count samples into page (address 0), then start the DSP's single-cycle
// input. waitAfterTimeConstantMs is 0 for KORVAN and 10 for KORSET's 8-bit
// test. A start returns false when the DSP did not take every byte in time.
void programDma8(std::uint8_t channel, std::uint8_t page, std::uint16_t count);
void programDma16(std::uint8_t channel, std::uint8_t page, std::uint16_t count);
bool startDspInput8(std::uint16_t count, std::uint16_t rate, unsigned waitAfterTimeConstantMs);
bool startDspInput16(std::uint16_t count, std::uint16_t rate);

// The path of a transfer and its DMA channel (0-3 on the 8-bit path, 5-7 on
// the 16-bit one).
struct TransferChannel {
  bool sixteenBit;
  std::uint8_t number;
};
// The card's own: the 16-bit path from DSP-version 4.00 on soundCard.dma16,
// else the 8-bit path on soundCard.dma8.
TransferChannel cardTransferChannel();

// Both steps on the channel's path: KORVAN's blocks and KORSET's test
// transfers.
bool startBlockTransfer(TransferChannel channel, std::uint8_t page, std::uint16_t count,
                        std::uint16_t rate, unsigned waitAfterTimeConstantMs);
// True when the channel's number belongs to its path (0-3 on the 8-bit
// path, 5-7 on the 16-bit one); a card without one cannot record.
bool onItsPath(TransferChannel channel);
DmaPorts portsOf(TransferChannel channel);
// Single mask register: bit 2 masks, bits 1-0 name the channel of the controller.
void maskChannel(const DmaPorts& ports);
// The 8-bit path's time constant for a rate: the card samples at
// 1000000 / (256 - TC) Hz, at or just below the rate asked.
std::uint8_t timeConstantOf(std::uint16_t rate);

// The channel's count register: 0xFFFF at terminal count (read there, it
// acknowledges the DSP).
std::uint16_t readTransferCount(TransferChannel channel);
