/*
 * Takes one DMA block and lays three 64 KB regions in it, the samples first and then the two FFT
 * arrays. The page is chosen from the block's physical address, and the same offset is then added
 * to its data pointer, so that the controller and the program reach the same bytes.
 */
#include "soundcard/sample_buffers.h"

#include "platform/console.h"
#include "platform/dma_memory.h"
#include "platform/host.h"
#include "soundcard/card_capabilities.h"

std::uint8_t dmaPage = 0;
std::uint8_t* sampleBuffer = nullptr;
float* fftRe = nullptr;
float* fftIm = nullptr;

namespace {

constexpr std::uint32_t pageSize = 65536;
constexpr std::uint32_t regionsSize = 3 * pageSize;

DmaMemoryBlock bufferBlock;

bool regionsInsideBlock(std::uint32_t regionStart) {
  // Tested first because the unsigned subtraction would wrap for a region below the block, which
  // can come about when the page is cut to 4 bits.
  return regionStart >= bufferBlock.physical &&
         regionStart - bufferBlock.physical + regionsSize <= bufferBlock.size;
}

}  // namespace

std::uint8_t sampleRegionPage(std::uint32_t start, bool evenPage) {
  // Start 0x20001 rounds up to 0x30000, page 3, or page 4 when even; 0x20000 stays page 2.
  std::uint32_t boundary = (start + 0xFFFF) & ~std::uint32_t{0xFFFF};
  std::uint32_t page = boundary / pageSize;
  if (evenPage && (page & 1) != 0) ++page;
  return static_cast<std::uint8_t>(page & 0x0F);
}

void allocateSampleBuffers(bool evenPageAsked) {
  bufferBlock = allocateDmaMemory(sampleBlockSize);
  bool evenPage = evenPageAsked || cardCapabilities().sixteenBitPath;
  std::uint8_t page = sampleRegionPage(bufferBlock.physical, evenPage);
  std::uint32_t regionStart = std::uint32_t{page} * pageSize;
  if (bufferBlock.data == nullptr || !regionsInsideBlock(regionStart)) {
    freeSampleBuffers();
    consolePrintf("Memory Allocation Error\n");
    endProgram(1);
  }
  dmaPage = page;
  sampleBuffer = bufferBlock.data + (regionStart - bufferBlock.physical);
  fftRe = reinterpret_cast<float*>(sampleBuffer + pageSize);
  fftIm = reinterpret_cast<float*>(sampleBuffer + 2 * pageSize);
}

void freeSampleBuffers() {
  if (bufferBlock.data != nullptr) freeDmaMemory(bufferBlock);
  bufferBlock = DmaMemoryBlock{};
  sampleBuffer = nullptr;
  fftRe = nullptr;
  fftIm = nullptr;
}
