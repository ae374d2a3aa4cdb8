/*
 * Tests the emulated pair of ISA DMA controllers: where transfers land in memory, how the count
 * runs down to terminal count, and what the mask, mode and clear commands do. Each test builds its
 * own PhysicalMemory and IsaDma, programs channels through port writes, then calls transfer or
 * transferMany in place of the sound card and looks at the memory and registers. Channels 0-3 move
 * bytes and 4-7 words, each group with its own ports. The 16-bit registers go through 8-bit ports
 * under a flip-flop shared by a controller's channels, so the order of port accesses matters.
 */
#include "emulator/dma.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/emulator/card_driver.h"

namespace {

// Programs a channel as the programs do: mask, flip-flop, mode, address,
// page, count, unmask.
void program(IsaDma& dma, int channel, std::uint8_t mode, std::uint8_t page, std::uint16_t address,
             std::uint16_t count) {
  // Channels 4-7 belong to the second controller, which numbers them 0-3 in its commands. Channel
  // 5 gives c = 1, so it is masked by writing 5 to 0xD4 and its mode 0x44 goes out as 0x45.
  bool word = channel >= 4;
  int c = channel & 3;
  std::uint16_t base = dmaAddressPort(channel);
  // Bit 2 set masks the channel, so that no transfer can run on half-written registers; the last
  // write, with bit 2 clear, opens it again.
  dma.out(word ? 0xD4 : 0x0A, static_cast<std::uint8_t>(4 + c));
  dma.out(word ? 0xD8 : 0x0C, 0);
  dma.out(word ? 0xD6 : 0x0B, static_cast<std::uint8_t>(mode + c));
  // Low byte first, as the flip-flop was just cleared. The two writes bring it back to the low
  // byte, so the count below needs no clear of its own.
  dma.out(base, address & 0xFF);
  dma.out(base, address >> 8);
  dma.out(dmaPagePort[channel], page);
  // The register holds one less than the number of transfers: 0x300 transfers are programmed as
  // 0x2FF.
  std::uint16_t n = count - 1;
  dma.out(base + (word ? 2 : 1), n & 0xFF);
  dma.out(base + (word ? 2 : 1), n >> 8);
  dma.out(word ? 0xD4 : 0x0A, static_cast<std::uint8_t>(c));
}

// Expects the flip-flop on the low byte and leaves it there after two reads. The low byte is read
// in its own statement because the operands of | have no fixed order of evaluation.
std::uint16_t count(IsaDma& dma, int channel) {
  std::uint16_t port = IsaDma::countPort(channel);
  std::uint8_t low = dma.in(port);
  return static_cast<std::uint16_t>(low | (dma.in(port) << 8));
}

// The length of expected is also the count programmed, so each case ends exactly at terminal
// count.
struct LandingCase {
  const char* what;
  int channel;
  std::uint8_t page;
  // In the channel's own units: on a word channel 0x8000 is 0x10000 bytes into the page, hence
  // 0x30000 for page 2.
  std::uint16_t address;
  std::vector<std::uint32_t> expected;  // physical address of each transfer
};

TEST(Dma, TransfersLandWhereTheHardwarePutsThem) {
  const LandingCase cases[] = {
      {"byte channel at page start", 1, 0x02, 0x0000, {0x20000, 0x20001, 0x20002}},
      {"byte channel 3", 3, 0x05, 0x1234, {0x51234, 0x51235}},
      {"byte channel wraps inside its 64 KB page",
       0,
       0x03,
       0xFFFE,
       {0x3FFFE, 0x3FFFF, 0x30000, 0x30001}},
      {"word channel at even page", 5, 0x02, 0x0000, {0x20000, 0x20002, 0x20004}},
      {"word channel ignores bit 0 of the page", 5, 0x03, 0x0000, {0x20000, 0x20002}},
      {"word address counts words", 7, 0x02, 0x8000, {0x30000, 0x30002}},
      {"word channel wraps inside its 128 KB page", 6, 0x04, 0xFFFF, {0x5FFFE, 0x40000}},
  };
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicalMemory memory;
    IsaDma dma(memory);
    auto n = static_cast<std::uint16_t>(c.expected.size());
    program(dma, c.channel, 0x44, c.page, c.address, n);
    // The low byte numbers the transfer and the high byte is 0xA1, so a swapped or misplaced word
    // shows up. Byte channels store only the low byte.
    for (std::uint16_t i = 0; i < n; ++i)
      ASSERT_TRUE(dma.transfer(c.channel, static_cast<std::uint16_t>(0xA100 + i)));
    for (std::uint16_t i = 0; i < n; ++i) {
      EXPECT_EQ(memory.read(c.expected[i]), 0x00 + i) << std::hex << c.expected[i];
      if (c.channel >= 4) {
        EXPECT_EQ(memory.read(c.expected[i] + 1), 0xA1);
      }
    }
    // The count steps once more after 0: three transfers take it through 2, 1 and 0 to 0xFFFF.
    EXPECT_EQ(count(dma, c.channel), 0xFFFF);
    EXPECT_FALSE(dma.transfer(c.channel, 0x55)) << "masked after terminal count";
  }
}

TEST(Dma, ARunOfTransfersDoesWhatTheTransfersOneByOneDo) {
  // Channels, modes (auto-initialise, decrement, verify), page edges, counts
  // shorter and longer than the run, and pages above the first megabyte.
  std::mt19937 bits(5);
  const int channels[] = {0, 1, 3, 5, 6, 7};
  const std::uint8_t modes[] = {0x44, 0x54, 0x64, 0x74, 0x40};
  const std::uint8_t pages[] = {0x02, 0x0F, 0x10, 0xFF};
  // The fixed seed repeats the same 400 rounds on each run, so a failure can be reproduced.
  for (int round = 0; round < 400; ++round) {
    const int channel = channels[bits() % 6];
    const std::uint8_t mode = modes[bits() % 5], page = pages[bits() % 4];
    // About half the starts lie in the last 16 units of the page, so that rising addresses soon
    // wrap.
    const auto address = static_cast<std::uint16_t>(bits() % 2 ? bits() : 0xFFF0 + bits() % 16);
    const auto length = static_cast<std::uint16_t>(1 + bits() % 300);
    std::vector<std::uint16_t> values(1 + bits() % 700);
    for (std::uint16_t& v : values) v = static_cast<std::uint16_t>(bits());
    PhysicalMemory oneByOneMemory, runMemory;
    IsaDma oneByOne(oneByOneMemory), run(runMemory);
    program(oneByOne, channel, mode, page, address, length);
    program(run, channel, mode, page, address, length);
    // The result is ignored on purpose: once a channel without auto-initialise has masked itself,
    // the remaining values are refused, and transferMany must stop at the same point.
    for (std::uint16_t v : values) oneByOne.transfer(channel, v);
    run.transferMany(channel, values.data(), values.size());
    SCOPED_TRACE(::testing::Message()
                 << "channel " << channel << " mode " << int(mode) << " page " << int(page)
                 << " address " << address << " count " << length << " run " << values.size());
    // Compares the whole memory, so a stray write outside the target block fails too.
    ASSERT_EQ(std::memcmp(oneByOneMemory.data(), runMemory.data(), memorySize), 0);
    ASSERT_EQ(count(oneByOne, channel), count(run, channel));
    ASSERT_EQ(oneByOne.masked(channel), run.masked(channel));
    ASSERT_EQ(oneByOne.in(channel >= 4 ? 0xD0 : 0x08), run.in(channel >= 4 ? 0xD0 : 0x08))
        << "terminal count in the status";
  }
}

TEST(Dma, CountReadsBackThroughTheFlipFlopAndStopsAtTerminalCount) {
  PhysicalMemory memory;
  IsaDma dma(memory);
  program(dma, 1, 0x44, 2, 0, 0x300);
  EXPECT_EQ(count(dma, 1), 0x2FF);
  dma.transfer(1, 0);
  EXPECT_EQ(count(dma, 1), 0x2FE);
  dma.in(0x03);      // low byte only: the flip-flop now points at the high byte
  dma.out(0x0C, 0);  // clearing it makes the next read the low byte again
  EXPECT_EQ(count(dma, 1), 0x2FE);
  // With the one transfer above this makes 0x300, the full programmed count.
  for (int i = 0; i < 0x2FF; ++i) ASSERT_TRUE(dma.transfer(1, 0));
  EXPECT_EQ(count(dma, 1), 0xFFFF);
  // Bit 1 belongs to channel 1. Reading the status clears it, so the second read must find it
  // gone.
  EXPECT_EQ(dma.in(0x08) & 0x02, 0x02) << "terminal count in the status register";
  EXPECT_EQ(dma.in(0x08) & 0x02, 0x00) << "cleared by reading";
  EXPECT_EQ(memory.read(0x20000 + 0x300), 0) << "nothing written past the count";
}

TEST(Dma, MaskedChannelsAndOtherTransferTypesWriteNothing) {
  PhysicalMemory memory;
  IsaDma dma(memory);
  program(dma, 1, 0x44, 2, 0, 16);
  dma.out(0x0A, 0x05);  // mask channel 1 again
  EXPECT_FALSE(dma.transfer(1, 0x77));
  // A refused transfer leaves the count alone: 16 transfers were programmed as 15.
  EXPECT_EQ(count(dma, 1), 15);
  EXPECT_EQ(memory.read(0x20000), 0);
  EXPECT_FALSE(dma.transfer(2, 0x77)) << "a channel never programmed stays masked";

  program(dma, 5, 0x40, 2, 0, 4);  // verify transfer: counts, writes nothing
  EXPECT_TRUE(dma.transfer(5, 0x1234));
  EXPECT_EQ(count(dma, 5), 2);
  EXPECT_EQ(memory.read(0x20000), 0);
}

TEST(Dma, AutoInitialiseReloadsAndDecrementGoesDown) {
  PhysicalMemory memory;
  IsaDma dma(memory);
  program(dma, 3, 0x54, 1, 0x0010, 2);  // auto-initialise
  // Two transfers fill 0x10010 and 0x10011 and end the block; the third starts over and replaces
  // the 1 at 0x10010 with 3.
  for (std::uint16_t v : {1, 2, 3}) dma.transfer(3, v);
  EXPECT_EQ(memory.read(0x10010), 3);
  EXPECT_EQ(memory.read(0x10011), 2);
  EXPECT_EQ(count(dma, 3), 0) << "reloaded to its base count, one transfer done";
  EXPECT_FALSE(dma.masked(3));

  program(dma, 0, 0x64, 1, 0x0001, 3);  // address decrement, wrapping below 0
  for (std::uint16_t v : {7, 8, 9}) dma.transfer(0, v);
  EXPECT_EQ(memory.read(0x10001), 7);
  EXPECT_EQ(memory.read(0x10000), 8);
  // From address 1 the third step goes below 0 and wraps within page 1, to 0x1FFFF and not
  // 0x0FFFF.
  EXPECT_EQ(memory.read(0x1FFFF), 9);
}

TEST(Dma, MemoryAboveTheFirstMegabyteIsNotThere) {
  PhysicalMemory memory;
  IsaDma dma(memory);
  program(dma, 1, 0x44, 0x10, 0, 1);
  // Page 0x10 starts at 0x100000. The transfer still counts as done although its byte is not
  // stored at address 0.
  EXPECT_TRUE(dma.transfer(1, 0x42));
  EXPECT_EQ(memory.read(0x00000), 0) << "no wrap to address 0";
}

// The mask commands and the master clear of each controller, read back
// through its mask register and seen in which channels still transfer;
// the page, address and count registers read back what was written.
TEST(Dma, MaskCommandsAndMasterClearReachTheirControllersChannels) {
  // The mask-all port and the mask register share one address: writing sets the four mask bits,
  // reading returns them.
  struct Controller {
    int firstChannel;
    std::uint16_t maskOne, clear, unmaskAll, maskAll, flipFlop, mask;
  } controllers[] = {{0, 0x0A, 0x0D, 0x0E, 0x0F, 0x0C, 0x0F},
                     {4, 0xD4, 0xDA, 0xDC, 0xDE, 0xD8, 0xDE}};
  struct Command {
    const char* what;
    int port;  // 0: single mask, 1: master clear, 2: unmask all, 3: mask all
    std::uint8_t value;
    std::uint8_t maskedAfter;  // bits of the four channels
  } commands[] = {
      {"mask channel 2", 0, 0x06, 0x04}, {"unmask channel 2 again", 0, 0x02, 0x00},
      {"mask all but 1", 3, 0x0D, 0x0D}, {"unmask all", 2, 0x00, 0x00},
      {"mask 0 and 3", 3, 0x09, 0x09},   {"master clear", 1, 0x00, 0x0F},
  };
  for (const Controller& c : controllers) {
    PhysicalMemory memory;
    IsaDma dma(memory);
    for (int i = 0; i < 4; ++i)
      if (c.firstChannel + i != 4) program(dma, c.firstChannel + i, 0x44, 2, 0x100, 8);
    // Channel 4 was skipped above and is still masked; this clears its bit so that both
    // controllers start from the same state.
    dma.out(c.unmaskAll, 0);
    // The commands build on each other: each expected mask includes what the earlier ones left
    // behind.
    for (const Command& command : commands) {
      SCOPED_TRACE(std::string(command.what) + " on channels " + std::to_string(c.firstChannel) +
                   "..");
      const std::uint16_t ports[] = {c.maskOne, c.clear, c.unmaskAll, c.maskAll};
      dma.out(ports[command.port], command.value);
      // The upper four bits of the mask register read as ones.
      EXPECT_EQ(dma.in(c.mask), 0xF0 | command.maskedAfter);
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dma.masked(c.firstChannel + i), ((command.maskedAfter >> i) & 1) != 0) << i;
    }
    // The master clear empties the registers and sets the flip-flop to the
    // low byte.
    const int channel = c.firstChannel + 1;
    dma.in(IsaDma::countPort(channel));  // the flip-flop on the high byte
    dma.out(c.clear, 0);
    EXPECT_EQ(count(dma, channel), 0);
    const std::uint16_t address = dmaAddressPort(channel);
    dma.out(address, 0x34);
    dma.out(address, 0x12);
    dma.out(dmaPagePort[channel], 3);
    // Without this clear, bytes written in the wrong order would be read back in that same wrong
    // order and match. With it, a flip-flop the master clear had left on the high byte would give
    // 0x12 first.
    dma.out(c.flipFlop, 0);
    EXPECT_EQ(dma.in(address), 0x34);
    EXPECT_EQ(dma.in(address), 0x12);
    EXPECT_EQ(dma.in(dmaPagePort[channel]), 3);
  }
}

}  // namespace

TEST(Dma, CountRegisterPortsNameTheirChannel) {
  // Count ports only; address, page and command ports give -1. On the second controller the odd
  // neighbour counts as well, so 0xC6 and 0xC7 both name channel 5.
  const std::pair<std::uint16_t, int> cases[] = {
      {0x01, 0}, {0x03, 1}, {0x05, 2},  {0x07, 3},  {0xC6, 5},  {0xC7, 5},  {0xCA, 6},
      {0xCE, 7}, {0xC2, 4}, {0x00, -1}, {0x08, -1}, {0xC4, -1}, {0xD0, -1}, {0x83, -1},
  };
  for (auto [port, channel] : cases)
    EXPECT_EQ(IsaDma::countRegisterChannel(port), channel) << std::hex << port;
}
