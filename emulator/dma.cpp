/*
 * Keeps the registers of both DMA controllers and moves a device's samples into memory by them.
 * Port accesses are routed by number to a controller or to the page registers; out and otherIn
 * index without a range check, so they need ports that answers() accepts. A program sets address,
 * count, mode and mask, and transfer or transferMany then writes memory and steps the channel
 * until its count runs out. At that point the channel either reloads its base values or masks
 * itself.
 */
#include "emulator/dma.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Page register port (0x80 + index) of each channel.
constexpr std::array<std::uint8_t, 8> pageIndex = {0x7, 0x3, 0x1, 0x2, 0xF, 0xB, 0x9, 0xA};

// The transfer type is a two-bit field, so writeToMemory must be compared after masking with
// transferTypeMask; the other two are single flags.
enum ModeBits : std::uint8_t {
  transferTypeMask = 0x0C,
  writeToMemory = 0x04,
  autoInitialise = 0x10,
  addressDecrement = 0x20,
};

}  // namespace

// A fresh Channel is masked, so nothing moves until a program unmasks it. Memory is left as it is.
void IsaDma::reset() {
  channels_ = {};
  flipFlop_ = {};
  pages_ = {};
}

std::uint8_t IsaDma::otherIn(std::uint16_t port) {
  if (port <= 0x0F) return controllerIn(0, port);
  if (port >= 0xC0) return controllerIn(1, (port - 0xC0) >> 1);
  return pages_[port - 0x80];
}

void IsaDma::out(std::uint16_t port, std::uint8_t value) {
  if (port <= 0x0F) return controllerOut(0, port, value);
  if (port >= 0xC0) return controllerOut(1, (port - 0xC0) >> 1, value);
  pages_[port - 0x80] = value;
}

// Reads or writes one half of word and flips the controller's flip-flop, which its four channels
// share. From the low state, writing 0xFF and then 0x00 over 0x1234 gives 0x12FF and then 0x00FF.
// An odd number of accesses leaves the halves swapped for the next register until clearFlipFlop.
std::uint8_t IsaDma::registerByte(int controller, std::uint16_t& word, bool writing,
                                  std::uint8_t value) {
  bool high = flipFlop_[controller];
  flipFlop_[controller] = !high;
  int shift = high ? 8 : 0;
  if (writing) word = static_cast<std::uint16_t>((word & ~(0xFF << shift)) | (value << shift));
  return static_cast<std::uint8_t>(word >> shift);
}

std::uint8_t IsaDma::controllerIn(int controller, unsigned reg) {
  int first = controller * 4;
  if (reg < dmaChannelRegisters) {
    Channel& c = channels_[first + reg / 2];
    return registerByte(controller, (reg & 1) ? c.count : c.address, false, 0);
  }
  switch (static_cast<DmaRegister>(reg)) {
    case DmaRegister::status: {
      std::uint8_t status = 0;
      for (int i = 0; i < 4; ++i) {
        if (channels_[first + i].terminalCount) status |= 1 << i;
        // Cleared in the same pass that reports it, so a second read shows 0 for the channel until
        // it reaches terminal count again.
        channels_[first + i].terminalCount = false;
      }
      return status;
    }
    case DmaRegister::allMasks: {
      // The upper four bits read as ones: with only the controller's second channel masked the
      // result is 0xF2.
      std::uint8_t mask = 0xF0;
      for (int i = 0; i < 4; ++i)
        if (channels_[first + i].masked) mask |= 1 << i;
      return mask;
    }
    default:
      return 0xFF;
  }
}

void IsaDma::controllerOut(int controller, unsigned reg, std::uint8_t value) {
  int first = controller * 4;
  if (reg < dmaChannelRegisters) {
    Channel& c = channels_[first + reg / 2];
    if (reg & 1) {
      // The bytes are merged into the base value, which is then copied whole over the current one.
      // After the first byte the count is already a mix of new low and old high byte, and any
      // progress of a running transfer is lost. The address below works alike.
      registerByte(controller, c.baseCount, true, value);
      c.count = c.baseCount;
    } else {
      registerByte(controller, c.baseAddress, true, value);
      c.address = c.baseAddress;
    }
    return;
  }
  switch (static_cast<DmaRegister>(reg)) {
    case DmaRegister::singleMask:
      // A value of 0x05 masks channel 1, or 5 on the second controller, and 0x01 unmasks it.
      channels_[first + (value & dmaChannelSelect)].masked = (value & dmaSetMask) != 0;
      break;
    case DmaRegister::mode:
      channels_[first + (value & dmaChannelSelect)].mode = value;
      break;
    case DmaRegister::clearFlipFlop:
      flipFlop_[controller] = false;
      break;
    case DmaRegister::masterClear:
      // Leaves the four channels masked with mode and counts at zero. The page registers are not
      // part of the controller and keep their values.
      for (int i = 0; i < 4; ++i) channels_[first + i] = Channel{};
      flipFlop_[controller] = false;
      break;
    case DmaRegister::clearMasks:
      for (int i = 0; i < 4; ++i) channels_[first + i].masked = false;
      break;
    case DmaRegister::allMasks:
      for (int i = 0; i < 4; ++i) channels_[first + i].masked = (value >> i) & 1;
      break;
    default:
      break;  // command and request registers: nothing the PC uses
  }
}

std::uint8_t IsaDma::page(int channel) const {
  return pages_[pageIndex[channel]];
}

std::uint32_t IsaDma::physicalAddress(int channel) const {
  const Channel& c = channels_[channel];
  // The page is joined to the address, never carried into: page 0x02 and address 0x1234 give
  // 0x21234. On a word channel the doubled address reaches bit 16, so page 0x02 and address 0x8000
  // give 0x30000.
  if (channel < 4) return (std::uint32_t{page(channel)} << 16) | c.address;
  // Word channels: address bits 17-23 from the page, bit 0 of the page unused.
  return (std::uint32_t{page(channel) & 0xFEu} << 16) | (std::uint32_t{c.address} << 1);
}

bool IsaDma::transfer(int channel, std::uint16_t value) {
  Channel& c = channels_[channel];
  if (c.masked) return false;
  // Other transfer types leave memory alone but still step the address and count, so terminal
  // count arrives at the same transfer.
  if ((c.mode & transferTypeMask) == writeToMemory) {
    std::uint32_t at = physicalAddress(channel);
    memory_.write(at, static_cast<std::uint8_t>(value));
    if (channel >= 4) memory_.write(at + 1, static_cast<std::uint8_t>(value >> 8));
  }
  c.address = static_cast<std::uint16_t>(c.address + ((c.mode & addressDecrement) ? -1 : 1));
  // The test sees the count before the decrement, so a programmed count of 3 allows four
  // transfers, in line with remaining().
  if (c.count-- == 0) {  // 0 -> 0xFFFF: terminal count
    c.terminalCount = true;
    if (c.mode & autoInitialise) {
      c.address = c.baseAddress;
      c.count = c.baseCount;
    } else {
      // A masked channel refuses further transfers until the program unmasks it.
      c.masked = true;
    }
  }
  return true;
}

// Transfers short of terminal count only write memory and step the address
// and count: they go in runs that stay inside the page, written straight
// into memory; the one that reaches terminal count goes through transfer.
void IsaDma::transferMany(int channel, const std::uint16_t* values, std::size_t n) {
  Channel& c = channels_[channel];
  while (n > 0 && !c.masked) {
    // Stops one transfer short of terminal count: with a count of 9 and 20 values, nine go as a
    // run and the tenth through transfer. With auto-initialise the loop then starts on the
    // reloaded block; without it the channel is masked and the other ten values are dropped.
    std::size_t run = std::min<std::size_t>(n, c.count);
    if (run == 0) {
      transfer(channel, *values++);
      --n;
      continue;
    }
    const bool decrement = (c.mode & addressDecrement) != 0;
    // The address wraps inside its page: a run ends at the page's edge.
    run = std::min<std::size_t>(run, decrement ? c.address + 1u : 0x10000u - c.address);
    // Must come before the address is stepped, because writeRun starts from the channel's current
    // address.
    if ((c.mode & transferTypeMask) == writeToMemory) writeRun(channel, values, run, decrement);
    // The cast does the wrap: 16 transfers up from 0xFFF0 end at address 0. The page limit is at
    // least 1, so each pass makes progress.
    c.address = static_cast<std::uint16_t>(decrement ? c.address - run : c.address + run);
    c.count = static_cast<std::uint16_t>(c.count - run);
    values += run;
    n -= run;
  }
}

// Writes run transfers from the channel's address on, within its page.
void IsaDma::writeRun(int channel, const std::uint16_t* values, std::size_t run, bool decrement) {
  // Needs run to be at least 1, since run - 1 is unsigned. Offsets are signed 64-bit because a
  // decrementing channel walks downwards.
  const std::uint32_t first = physicalAddress(channel);
  const int unit = channel >= 4 ? 2 : 1;
  const std::int64_t stride = decrement ? -unit : unit;
  const std::int64_t last = first + stride * static_cast<std::int64_t>(run - 1);
  // Checks the end of the highest unit, whichever direction the run takes; only a run wholly
  // inside memory may use the raw pointer below.
  if (std::max<std::int64_t>(first, last) + unit > memorySize) {
    for (std::size_t i = 0; i < run; ++i) {  // partly above the first megabyte
      const auto at = static_cast<std::uint32_t>(first + stride * static_cast<std::int64_t>(i));
      memory_.write(at, static_cast<std::uint8_t>(values[i]));
      if (unit == 2) memory_.write(at + 1, static_cast<std::uint8_t>(values[i] >> 8));
    }
    return;
  }
  std::uint8_t* bytes = memory_.data();
  if (unit == 2 && !decrement) {  // the 16-bit path: words upwards, low byte first
    std::uint8_t* at = bytes + first;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, values, 2 * run);  // the host's words are already in that order
    } else {
      for (std::size_t i = 0; i < run; ++i) {
        at[2 * i] = static_cast<std::uint8_t>(values[i]);
        at[2 * i + 1] = static_cast<std::uint8_t>(values[i] >> 8);
      }
    }
    return;
  }
  // Byte channels cannot be copied as a block, as each 16-bit value supplies only its low byte. A
  // decrementing word channel steps down by two, but each word still has its low byte first.
  for (std::size_t i = 0; i < run; ++i) {
    std::uint8_t* at = bytes + (first + stride * static_cast<std::int64_t>(i));
    at[0] = static_cast<std::uint8_t>(values[i]);
    if (unit == 2) at[1] = static_cast<std::uint8_t>(values[i] >> 8);
  }
}

// The even-port inverse of countRegisterChannel: the second controller's registers lie two ports
// apart and its channels four, so channel 6 gives 0xCA.
std::uint16_t IsaDma::countPort(int channel) {
  if (channel < 4) return static_cast<std::uint16_t>(2 * channel + 1);
  return static_cast<std::uint16_t>(0xC2 + 4 * (channel - 4));
}
