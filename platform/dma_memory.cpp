/*
 * Pairs each block of the emulated PC's conventional memory with its physical address; address 0
 * counts as a failed allocation.
 */
#include "platform/dma_memory.h"

#include "emulator/machine.h"

DmaMemoryBlock allocateDmaMemory(std::size_t bytes) {
  DmaMemoryBlock block;
  std::uint32_t physical = allocateConventionalMemory(bytes);
  if (physical == 0) return block;
  block.data = emulatedMemory() + physical;
  block.physical = physical;
  block.size = bytes;
  return block;
}

void freeDmaMemory(DmaMemoryBlock& block) {
  if (block.data) releaseConventionalMemory(block.physical);
  // Emptied, so freeing it again does nothing.
  block = DmaMemoryBlock{};
}
