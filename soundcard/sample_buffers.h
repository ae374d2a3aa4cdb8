#pragma once
// The sample region the DMA controller fills and the two FFT arrays, each on
// a 64 KB page of its own inside one block of DMA memory.
#include <cstdint>

extern std::uint8_t dmaPage;         // page of sampleBuffer (physical / 65536)
extern std::uint8_t* sampleBuffer;   // 64 KB: 8-bit unsigned or 16-bit signed samples
extern float* fftRe;                 // 16384 floats
extern float* fftIm;                 // 16384 floats

// Ends the program with "Memory Allocation Error" and exit code 1 on failure.
void allocateSampleBuffers();
void freeSampleBuffers();
