/*
 * Checks the life of the test buffer: where its region lies in the DMA block, that release clears
 * the pointers and permits a new allocation, and how the program ends when no block is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "korset/probing_state.h"
#include "korset/test_buffer.h"
#include "platform/dma_memory.h"
#include "tests/korset/probe_fixture.h"

namespace {

class TestRegion : public ProbeTest {
 protected:
  // Also runs after a test that holds no buffer, which relies on release accepting that state.
  void TearDown() override { releaseTestBuffer(); }
};

TEST_F(TestRegion, LiesAtAnEvenPageInsideTheBlockWithRoomForTheTransfers) {
  allocateTestBuffer();
  ASSERT_NE(probing.testBlock.data, nullptr);
  EXPECT_EQ(probing.testBlock.size, testBlockBytes);
  EXPECT_EQ(probing.dmaPage % 2, 0);
  // A page counts 64 KB, so an even page starts on a 128 KB boundary: page 4 is physical 0x40000.
  const std::uint32_t start = probing.dmaPage * 0x10000u;
  EXPECT_GE(start, probing.testBlock.physical);
  EXPECT_LE(start - probing.testBlock.physical + 2000, testBlockBytes);
  EXPECT_EQ(probing.testRegion, probing.testBlock.data + (start - probing.testBlock.physical));
}

TEST_F(TestRegion, ReleaseFreesTheBlockOnce) {
  allocateTestBuffer();
  releaseTestBuffer();
  EXPECT_EQ(probing.testBlock.data, nullptr);
  EXPECT_EQ(probing.testRegion, nullptr);
  releaseTestBuffer();  // a second release does nothing
  allocateTestBuffer();
  EXPECT_NE(probing.testBlock.data, nullptr);
}

TEST_F(TestRegion, WithoutMemoryTheRunEndsWithTheAllocationError) {
  // Blocks of the tested size are taken until none is left, so the next request must fail; they
  // are freed again for later tests.
  std::vector<DmaMemoryBlock> taken;
  for (;;) {
    DmaMemoryBlock block = allocateDmaMemory(testBlockBytes);
    if (!block.data) break;
    taken.push_back(block);
  }
  EXPECT_EQ(exitCodeOf([] { allocateTestBuffer(); }), 1);
  EXPECT_EQ(textFrom(1, 24), "Memory Allocation Error");
  for (auto& block : taken) freeDmaMemory(block);
}

}  // namespace
