#pragma once
// The sample region the DMA controller fills and the two FFT arrays, each on
// a 64 KB page of its own inside one block of DMA memory.
#include <cstddef>
#include <cstdint>

extern std::uint8_t dmaPage;        // page of sampleBuffer (physical / 65536)
extern std::uint8_t* sampleBuffer;  // 64 KB: 8-bit unsigned or 16-bit signed samples
extern float* fftRe;                // 16384 floats
extern float* fftIm;                // 16384 floats

// Places the regions on an even page when evenPageAsked (the analyser's page
// frame 2) or when the card takes the 16-bit path. Ends the program with
// "Memory Allocation Error" and exit code 1 on failure.
void allocateSampleBuffers(bool evenPageAsked);
void freeSampleBuffers();

// The block holds the three regions from any 64 KB boundary, and one page
// more for the step up to an even page.
constexpr std::size_t sampleBlockSize = 300000 + 65536;

// The page of the sample region for a block starting at physical address
// start: the first 64 KB boundary at or above it, moved up to the next even
// page when evenPage is asked for (page frame 2, or the 16-bit path, whose
// channel ignores bit 0 of the page). Kept to 4 bits.
std::uint8_t sampleRegionPage(std::uint32_t start, bool evenPage);
