/*
 * Exercises the DMA controller on its own, without a card: register writes go in through out,
 * device data through transfer or transferMany, and results are read from the PhysicalMemory
 * behind it. A test typically programs a channel with program, makes transfers and compares
 * memory, the remaining count and the mask. Both helpers access 16-bit registers as two bytes and
 * so depend on the controller's flip-flop pointing at the low byte.
 */
#include "emulator/dma.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/emulator/card_driver.h"

namespace {

// Programs a channel as the programs do: mask, flip-flop, mode, address,
// page, count, unmask.
void program(IsaDma& dma, int channel, std::uint8_t mode, std::uint8_t page, std::uint16_t address,
             std::uint16_t count) {
  // Channels from 4 up belong to the second controller, which moves words and has its own mask,
  // mode and flip-flop ports.
  bool word = channel >= 4;
  int c = channel & 3;
  std::uint16_t base = dmaAddressPort(channel);
  dma.out(word ? 0xD4 : 0x0A, static_cast<std::uint8_t>(4 + c));
  dma.out(word ? 0xD8 : 0x0C, 0);
  // The channel number fills the low two bits, so mode must come with them clear: 0x44 on channel
  // 5 is written as 0x45.
  dma.out(word ? 0xD6 : 0x0B, static_cast<std::uint8_t>(mode + c));
  dma.out(base, address & 0xFF);
  dma.out(base, address >> 8);
  dma.out(dmaPagePort[channel], page);
  // The register takes one less than the number of transfers.
  std::uint16_t n = count - 1;
  dma.out(base + (word ? 2 : 1), n & 0xFF);
  dma.out(base + (word ? 2 : 1), n >> 8);
  dma.out(word ? 0xD4 : 0x0A, static_cast<std::uint8_t>(c));
}

std::uint16_t count(IsaDma& dma, int channel) {
  std::uint16_t port = IsaDma::countPort(channel);
  // The low byte is fetched in its own statement, since the order of two reads within one
  // expression would not be fixed.
  std::uint8_t low = dma.in(port);
  return static_cast<std::uint16_t>(low | (dma.in(port) << 8));
}

// The length of expected is also the count the channel is programmed with, so each case ends right
// at terminal count.
struct LandingCase {
  const char* what;
  int channel;
  std::uint8_t page;
  std::uint16_t address;
  std::vector<std::uint32_t> expected;  // physical address of each transfer
};

TEST(Dma, TransfersLandWhereTheHardwarePutsThem) {
  // Word channels drop bit 0 of the page and double the address: page 2 at 0x8000 is 0x20000 +
  // 0x10000 = 0x30000. Page 4 at 0xFFFF is 0x5FFFE, and the next word wraps to 0x40000, the start
  // of the 128 KB page.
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
    // The low byte numbers the transfer and the high byte is 0xA1, so swapped bytes or a wrong
    // order show up. A byte channel stores just the low byte.
    for (std::uint16_t i = 0; i < n; ++i)
      ASSERT_TRUE(dma.transfer(c.channel, static_cast<std::uint16_t>(0xA100 + i)));
    for (std::uint16_t i = 0; i < n; ++i) {
      EXPECT_EQ(memory.read(c.expected[i]), 0x00 + i) << std::hex << c.expected[i];
      if (c.channel >= 4) {
        EXPECT_EQ(memory.read(c.expected[i] + 1), 0xA1);
      }
    }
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
  for (int round = 0; round < 400; ++round) {
    const int channel = channels[bits() % 6];
    const std::uint8_t mode = modes[bits() % 5], page = pages[bits() % 4];
    // About half the rounds start within 16 transfers of the top of the page, so that runs cross
    // its edge often.
    const auto address = static_cast<std::uint16_t>(bits() % 2 ? bits() : 0xFFF0 + bits() % 16);
    const auto length = static_cast<std::uint16_t>(1 + bits() % 300);
    // Up to 700 values meet counts of up to 300, so many runs go on past terminal count, where a
    // channel either reloads or masks itself.
    std::vector<std::uint16_t> values(1 + bits() % 700);
    for (std::uint16_t& v : values) v = static_cast<std::uint16_t>(bits());
    PhysicalMemory oneByOneMemory, runMemory;
    IsaDma oneByOne(oneByOneMemory), run(runMemory);
    program(oneByOne, channel, mode, page, address, length);
    program(run, channel, mode, page, address, length);
    for (std::uint16_t v : values) oneByOne.transfer(channel, v);
    run.transferMany(channel, values.data(), values.size());
    SCOPED_TRACE(::testing::Message()
                 << "channel " << channel << " mode " << int(mode) << " page " << int(page)
                 << " address " << address << " count " << length << " run " << values.size());
    // The whole memory is compared, so a stray write anywhere fails, not just a wrong value in the
    // block.
    ASSERT_EQ(std::memcmp(oneByOneMemory.data(), runMemory.data(), memorySize), 0);
    ASSERT_EQ(count(oneByOne, channel), count(run, channel));
    ASSERT_EQ(oneByOne.masked(channel), run.masked(channel));
    // Reading the status clears its terminal count bits, so each controller is read exactly once.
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
  // One transfer is already done; these 0x2FF complete the 0x300, and the last one rolls the count
  // to 0xFFFF.
  for (int i = 0; i < 0x2FF; ++i) ASSERT_TRUE(dma.transfer(1, 0));
  EXPECT_EQ(count(dma, 1), 0xFFFF);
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
  // The count still stands at its initial 15, so the refused transfer did not use any of it up.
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
  // Two transfers fill 0x10010 and 0x10011 and end the count; the reload sends the third back to
  // 0x10010, where it replaces the 1.
  for (std::uint16_t v : {1, 2, 3}) dma.transfer(3, v);
  EXPECT_EQ(memory.read(0x10010), 3);
  EXPECT_EQ(memory.read(0x10011), 2);
  EXPECT_EQ(count(dma, 3), 0) << "reloaded to its base count, one transfer done";
  EXPECT_FALSE(dma.masked(3));

  program(dma, 0, 0x64, 1, 0x0001, 3);  // address decrement, wrapping below 0
  // The addresses run 0x0001, 0x0000, 0xFFFF and stay in page 1, so the last byte lands at 0x1FFFF
  // and not in page 0.
  for (std::uint16_t v : {7, 8, 9}) dma.transfer(0, v);
  EXPECT_EQ(memory.read(0x10001), 7);
  EXPECT_EQ(memory.read(0x10000), 8);
  EXPECT_EQ(memory.read(0x1FFFF), 9);
}

TEST(Dma, MemoryAboveTheFirstMegabyteIsNotThere) {
  PhysicalMemory memory;
  IsaDma dma(memory);
  program(dma, 1, 0x44, 0x10, 0, 1);
  // The transfer still counts as done although its byte lands nowhere.
  EXPECT_TRUE(dma.transfer(1, 0x42));
  EXPECT_EQ(memory.read(0x00000), 0) << "no wrap to address 0";
}

}  // namespace

TEST(Dma, CountRegisterPortsNameTheirChannel) {
  // On the second controller the registers lie two ports apart and answer at both, so 0xC6 and
  // 0xC7 both name channel 5. Address registers such as 0x00 and 0xC4 give -1.
  const std::pair<std::uint16_t, int> cases[] = {
      {0x01, 0}, {0x03, 1}, {0x05, 2},  {0x07, 3},  {0xC6, 5},  {0xC7, 5},  {0xCA, 6},
      {0xCE, 7}, {0xC2, 4}, {0x00, -1}, {0x08, -1}, {0xC4, -1}, {0xD0, -1}, {0x83, -1},
  };
  for (auto [port, channel] : cases)
    EXPECT_EQ(IsaDma::countRegisterChannel(port), channel) << std::hex << port;
}
