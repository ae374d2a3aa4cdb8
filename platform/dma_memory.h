#pragma once
// Memory the DMA controller can reach: blocks of the emulated PC's first
// megabyte, each with its physical address, so that a transfer really lands
// in what the program reads.
#include <cstddef>
#include <cstdint>

struct DmaMemoryBlock {
  std::uint8_t* data = nullptr;  // nullptr when the allocation failed
  std::uint32_t physical = 0;    // physical address of data[0]
  std::size_t size = 0;
};

DmaMemoryBlock allocateDmaMemory(std::size_t bytes);
void freeDmaMemory(DmaMemoryBlock& block);
