#include "korset/test_buffer.h"

#include <cstdint>

#include "korset/probing_state.h"
#include "korset/result_table.h"
#include "platform/console.h"
#include "platform/dma_memory.h"
#include "platform/host.h"
#include "soundcard/sample_buffers.h"

static constexpr std::uint32_t pageBytes = 0x10000;

void allocateTestBuffer() {
  probing.testBlock = allocateDmaMemory(testBlockBytes);
  if (!probing.testBlock.data) {
    consoleGoto(1, messageRow);
    consoleWrite("Memory Allocation Error\n");
    endProgram(1);
  }
  // The boundary lies less than 128 KB into the block, so the 2000 bytes the
  // tests use are always inside it.
  probing.dmaPage = sampleRegionPage(probing.testBlock.physical, true);
  const std::uint32_t start = probing.dmaPage * pageBytes;
  probing.testRegion = probing.testBlock.data + (start - probing.testBlock.physical);
}

void releaseTestBuffer() {
  if (!probing.testBlock.data) return;
  freeDmaMemory(probing.testBlock);
  probing.testBlock = DmaMemoryBlock{};
  probing.testRegion = nullptr;
}
