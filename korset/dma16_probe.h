#pragma once
// Row 9: the 16-bit DMA channel, proven by a test transfer on DSPs from 4.0.

// Re-reads and stores the DSP version, then sets soundCard.dma16 (8 = none).
// Without a 16-bit channel row 22 says the card works with 8 bits only.
void probeDma16();
