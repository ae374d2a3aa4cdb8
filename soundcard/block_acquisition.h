#pragma once
// One block of samples into sampleBuffer by a single DMA transfer.
#include <cstdint>

// Returns 0 when the block has landed, non-zero when the transfer did not
// reach terminal count in time (a wrong channel, a silent card).
int acquireBlock(std::uint16_t count, std::uint16_t rate);
// What the time-out says, for the caller to show.
extern const char* const acquisitionTimeoutText;
