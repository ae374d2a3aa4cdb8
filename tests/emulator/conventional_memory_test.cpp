/*
 * Checks how DMA blocks are handed out from the emulated 640 KB: where they lie, how freed space
 * is used again and what a request that cannot be met returns.
 */
#include <gtest/gtest.h>

#include "emulator/machine.h"
#include "platform/dma_memory.h"

namespace {

TEST(DmaMemory, BlocksComeFromConventionalMemoryOneAfterAnother) {
  ASSERT_EQ(configureMachine(""), "");
  DmaMemoryBlock first = allocateDmaMemory(300000);
  ASSERT_NE(first.data, nullptr);
  EXPECT_EQ(first.physical, 0x1A2B0u) << "not on a 64 KB boundary";
  EXPECT_EQ(first.data, emulatedMemory() + first.physical);
  EXPECT_EQ(first.size, 300000u);

  DmaMemoryBlock small = allocateDmaMemory(10);
  EXPECT_EQ(small.physical, 0x1A2B0u + 300000u) << "paragraph aligned, right after";
  // The small block ends near 407200, and 300000 more would pass the end at 655360.
  DmaMemoryBlock tooBig = allocateDmaMemory(300000);
  EXPECT_EQ(tooBig.data, nullptr) << "640 KB do not hold two";

  freeDmaMemory(first);
  EXPECT_EQ(first.data, nullptr);
  DmaMemoryBlock again = allocateDmaMemory(200000);
  EXPECT_EQ(again.physical, 0x1A2B0u) << "freed memory is reused";
  // The hole before the small block has 100000 bytes left, so this one has to go behind it.
  DmaMemoryBlock after = allocateDmaMemory(200000);
  ASSERT_NE(after.data, nullptr);
  EXPECT_GT(after.physical, small.physical);
  EXPECT_LE(after.physical + 200000u, 0xA0000u);

  ASSERT_EQ(configureMachine(""), "");
  EXPECT_EQ(allocateDmaMemory(300000).physical, 0x1A2B0u) << "a new machine has a new heap";
  EXPECT_EQ(allocateDmaMemory(0).data, nullptr);
}

}  // namespace
