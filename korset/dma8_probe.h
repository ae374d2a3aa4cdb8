#pragma once
// Row 8: the 8-bit DMA channel, proven by a test transfer.

// Sets soundCard.dma8 (8 = none). With the DSP version lowered to 3.0 for
// this row the transfers take the 8-bit path. Halts when no channel works
// on a DSP below 4.0.
void probeDma8();
