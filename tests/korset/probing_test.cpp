// The test region of the transfers and the warning beep.
#include "korset/probing.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/dma_memory.h"
#include "tests/korset/fake_card.h"
#include "tests/korset/probe_fixture.h"

namespace {

class TestRegion : public ProbeTest {
 protected:
  // Runs even after a failed ASSERT, so the block is given back before the next SetUp overwrites
  // probing and loses its pointer.
  void TearDown() override { releaseTestBuffer(); }
};

TEST_F(TestRegion, LiesAtAnEvenPageInsideTheBlockWithRoomForTheTransfers) {
  allocateTestBuffer();
  ASSERT_NE(probing.testBlock.data, nullptr);
  EXPECT_EQ(probing.testBlock.size, testBlockBytes);
  EXPECT_EQ(probing.dmaPage % 2, 0);
  // A DMA page spans 64 KB, so page 4 would start at physical 0x40000.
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
  std::vector<DmaMemoryBlock> taken;
  // Takes blocks until none is left, so the allocation under test has to fail.
  for (;;) {
    DmaMemoryBlock block = allocateDmaMemory(testBlockBytes);
    if (!block.data) break;
    taken.push_back(block);
  }
  EXPECT_EQ(exitCodeOf([] { allocateTestBuffer(); }), 1);
  EXPECT_EQ(textFrom(1, 24), "Memory Allocation Error");
  for (auto& block : taken) freeDmaMemory(block);
}

TEST(Beep, PlaysFourHundredFortyHertzForATenthOfASecond) {
  RecordingBus bus;
  // Port 0x61 reads with its two low bits clear, so writing 0x33 sets both to start the tone and
  // 0x30 clears them again.
  bus.onRead = [](std::uint16_t port) -> std::uint8_t { return port == 0x61 ? 0x30 : 0xFF; };
  beep();
  // The divisor goes out low byte first: 0x0A97 is 2711, and the timer's 1193182 Hz / 2711 gives
  // about 440.1 Hz. The tone lasts 100 ms, then 900 ms pass in silence.
  const std::vector<PortAccess> expected = {
      {PortAccess::write, 0x43, 0xB6}, {PortAccess::write, 0x42, 0x97},
      {PortAccess::write, 0x42, 0x0A}, {PortAccess::read, 0x61, 0x30},
      {PortAccess::write, 0x61, 0x33}, {PortAccess::delay, 0, 0, 100},
      {PortAccess::read, 0x61, 0x30},  {PortAccess::write, 0x61, 0x30},
      {PortAccess::delay, 0, 0, 900},
  };
  EXPECT_EQ(bus.accesses, expected);
}

}  // namespace
