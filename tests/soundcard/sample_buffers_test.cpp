/*
 * Checks where the three 64K regions of the sample block land in emulated memory, and what happens
 * when no block can be had. A filler steers where the next allocation starts;
 * allocateSampleBuffers then picks a page and publishes it through the globals dmaPage,
 * sampleBuffer, fftRe and fftIm. The machine has to be configured before the buffers are
 * allocated.
 */
#include "soundcard/sample_buffers.h"

#include <gtest/gtest.h>

#include "emulator/machine.h"
#include "platform/console.h"
#include "platform/dma_memory.h"
#include "soundcard/sound_card_config.h"
#include "tests/soundcard/card_test_support.h"
#include "tests/support/platform/blank_console.h"

namespace {

TEST(SampleRegionPage, FirstBoundaryAtOrAboveTheBlock) {
  // The page is the start rounded up to 64K, and one more if an even page is wanted and the result
  // is odd: 22345h gives 3, or 4 when even. A start right on a boundary keeps its page, so 30000h
  // gives 3.
  const struct {
    std::uint32_t start;
    bool even;
    int page;
  } cases[] = {{0x12345, false, 2}, {0x12345, true, 2}, {0x30000, false, 3}, {0x30000, true, 4},
               {0x22345, false, 3}, {0x22345, true, 4}, {0x20000, true, 2},  {0x00000, false, 0},
               {0x2FFFF, false, 3}, {0x30001, false, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(sampleRegionPage(c.start, c.even), c.page) << std::hex << c.start << c.even;
}

TEST(SampleRegionPage, AllThreeRegionsLieInsideTheBlock) {
  for (bool even : {false, true}) {
    for (std::uint32_t start = 0x1000; start < 0x60000; start += 0x10) {
      long offset = long{sampleRegionPage(start, even)} * 65536 - long{start};
      ASSERT_GE(offset, 0) << std::hex << start;
      // The tightest case is an even page wanted just past an even boundary: 20010h goes to page
      // 4, an offset of 1FFF0h, so the block must hold 4FFF0h bytes.
      ASSERT_LE(offset + 3 * 65536, long(sampleBlockSize)) << std::hex << start;
      if (even) {
        ASSERT_EQ(sampleRegionPage(start, even) % 2, 0);
      }
    }
  }
}

// The machine's heap with a filler block of filler bytes in front, so that
// the next block starts where the test wants it.
std::uint32_t nextBlockAfter(std::size_t filler) {
  EXPECT_EQ(configureMachine(""), "");
  if (filler != 0) allocateDmaMemory(filler);
  // The probe is freed again so that the caller's next allocation gets the same address; the
  // filler stays allocated.
  DmaMemoryBlock probe = allocateDmaMemory(16);
  std::uint32_t start = probe.physical;
  freeDmaMemory(probe);
  return start;
}

TEST(SampleBuffers, RegionsOnTheChosenPageInsideTheBlock) {
  // A filler of 10000h moves the first boundary from page 2 to page 3, which makes the demand for
  // an even page visible: DSP 4.05 with channel 5 goes to 4 unasked, while a dma16 of 8 stays on
  // 3.
  const struct {
    std::size_t filler;
    double version;
    std::uint8_t dma16;
    bool evenPageAsked;
    int page;
  } cases[] = {{0, 3.02, 8, false, 2},
               {0, 4.05, 5, false, 2},
               {0x10000, 3.02, 8, false, 3},
               {0x10000, 3.02, 8, true, 4},
               {0x10000, 4.05, 5, false, 4},
               {0x10000, 4.05, 5, true, 4},
               // The 8-bit path of a DSP-4 card without a 16-bit channel.
               {0x10000, 4.05, 8, false, 3},
               {0x10000, 4.05, 8, true, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.filler << " " << c.version << " " << int(c.dma16) << " " << c.evenPageAsked);
    std::uint32_t start = nextBlockAfter(c.filler);
    soundCard.dspVersion = c.version;
    soundCard.dma16 = c.dma16;
    allocateSampleBuffers(c.evenPageAsked);
    EXPECT_EQ(dmaPage, c.page);
    EXPECT_EQ(sampleBuffer, emulatedMemory() + dmaPage * 65536);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(fftRe), sampleBuffer + 65536);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(fftIm), sampleBuffer + 131072);
    EXPECT_LE(sampleBuffer + 3 * 65536, emulatedMemory() + start + sampleBlockSize);
    freeSampleBuffers();
    EXPECT_EQ(sampleBuffer, nullptr);
    EXPECT_EQ(fftRe, nullptr) << "nothing left pointing into the freed block";
    EXPECT_EQ(fftIm, nullptr);
    // Freed: the same block comes back.
    EXPECT_EQ(allocateDmaMemory(16).physical, start);
  }
}

// A block that starts on a page boundary has its regions from its first byte.
TEST(SampleBuffers, ABlockStartingOnAPageBoundaryUsesThatPage) {
  const std::uint32_t heapStart = nextBlockAfter(0);
  // Guards the subtraction below, which is unsigned and would wrap to a huge filler.
  ASSERT_LT(heapStart, 0x30000u);
  ASSERT_EQ(nextBlockAfter(0x30000 - heapStart), 0x30000u);
  soundCard.dspVersion = 3.02;
  soundCard.dma16 = 8;
  ASSERT_EQ(exitCodeOf([] { allocateSampleBuffers(false); }), -1) << "no allocation error";
  EXPECT_EQ(dmaPage, 3);
  EXPECT_EQ(sampleBuffer, emulatedMemory() + 0x30000);
  freeSampleBuffers();
}

TEST(SampleBuffers, NoMemoryEndsTheProgram) {
  ASSERT_EQ(configureMachine(""), "");
  // Takes the heap in 64K pieces until none fits; the sample block spans at least three such
  // regions, so it cannot fit either.
  while (allocateDmaMemory(65536).data != nullptr) {
  }
  blankConsole();
  EXPECT_EQ(exitCodeOf([] { allocateSampleBuffers(false); }), 1);
  EXPECT_EQ(consoleLines(), std::vector<std::string>{"Memory Allocation Error"});
  EXPECT_EQ(sampleBuffer, nullptr);
}

}  // namespace
