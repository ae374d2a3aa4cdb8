#pragma once
// The test region: the DMA target of KORSET's test transfers, placed at a
// 128 KB boundary (an even page) so that 8-bit and 16-bit transfers both
// land at its start.

constexpr unsigned testBlockBytes = 300000;

// Allocates the block and places the region; prints "Memory Allocation
// Error" and ends with exit code 1 when there is no memory.
void allocateTestBuffer();
// Frees the block; does nothing when none is held.
void releaseTestBuffer();
