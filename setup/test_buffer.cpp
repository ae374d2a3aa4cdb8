/*
 * Allocates a DMA block, finds the aligned region inside it and records both in the shared probing
 * state. Releasing clears the pointers, so a second release does nothing.
 */
#include "setup/test_buffer.h"

#include "platform/console.h"
#include "platform/dma_memory.h"
#include "platform/host.h"
#include "setup/probing_state.h"
#include "setup/setup_halt.h"

static constexpr std::uint32_t twoPages = 0x20000;

// Rounds up to a 128 KB boundary, which a 16-bit ISA DMA transfer cannot cross: 0x51234 gives
// 0x60000, and 0x60000 stays.
std::uint32_t testRegionStart(std::uint32_t physical) {
  return (physical + twoPages - 1) & ~(twoPages - 1);
}

void allocateTestBuffer() {
  probing.testBlock = allocateDmaMemory(testBlockBytes);
  if (!probing.testBlock.data) {
    consoleGoto(1, messageRow);
    consoleWrite("Memory Allocation Error\n");
    endProgram(1);
  }
  const std::uint32_t start = testRegionStart(probing.testBlock.physical);
  probing.testRegion = probing.testBlock.data + (start - probing.testBlock.physical);
  // The page is the address above bit 15: 0x60000 gives 6.
  probing.dmaPage = static_cast<std::uint8_t>(start >> 16);
}

void releaseTestBuffer() {
  if (!probing.testBlock.data) return;
  freeDmaMemory(probing.testBlock);
  probing.testBlock = DmaMemoryBlock{};
  probing.testRegion = nullptr;
}
