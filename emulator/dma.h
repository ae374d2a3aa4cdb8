#pragma once
// The PC's two Intel 8237 DMA controllers and the page register file.
// Controller 1 serves the byte channels 0-3 at ports 0x00-0x0F; controller 2
// the word channels 4-7 at the even ports 0xC0-0xDE (address line 0 is not
// decoded, so the odd ports mirror them). Channel 4 cascades controller 1.
#include <array>
#include <cstddef>
#include <cstdint>

#include "emulator/memory.h"

// A controller's registers by index: the port on controller 1, the port's
// offset from 0xC0 halved on controller 2. Below dmaChannelRegisters, each
// channel's address (even) and count (odd); above, the controller's own,
// some of which read as one register and write as another.
constexpr unsigned dmaChannelRegisters = 8;
enum class DmaRegister : unsigned {
  status = 0x8,   // read: terminal count bits 0-3, cleared by reading
  command = 0x8,  // write
  request = 0x9,
  singleMask = 0xA,  // channel in bits 0-1, bit 2 set masks it
  mode = 0xB,        // channel in bits 0-1
  clearFlipFlop = 0xC,
  masterClear = 0xD,  // write; reads the temporary register
  clearMasks = 0xE,
  allMasks = 0xF,  // a mask bit per channel, written and read
};
// What the single mask and mode registers' value holds besides its bits.
enum DmaSelectBits : std::uint8_t { dmaChannelSelect = 0x03, dmaSetMask = 0x04 };

class IsaDma {
 public:
  explicit IsaDma(PhysicalMemory& memory) : memory_(memory) { reset(); }
  void reset();

  // True for the ports the controllers and the page registers answer.
  static bool answers(std::uint16_t port) {
    return port <= 0x0F || (port >= 0xC0 && port <= 0xDF) || (port >= 0x80 && port <= 0x8F);
  }
  // The address and count registers inline: a program waiting for a
  // transfer reads a count register hundreds of times a block.
  std::uint8_t in(std::uint16_t port) {
    if (port <= 0x07) return channelRegisterIn(0, port);
    if (port >= 0xC0 && port <= 0xCF) return channelRegisterIn(1, (port - 0xC0u) >> 1);
    return otherIn(port);
  }
  void out(std::uint16_t port, std::uint8_t value);

  // The device on channel asks for one transfer: a byte on channels 0-3, a
  // word on 5-7. Returns false when the channel is masked (nothing moves).
  bool transfer(int channel, std::uint16_t value);
  // n transfers in a row, as n calls of transfer would make them.
  void transferMany(int channel, const std::uint16_t* values, std::size_t n);
  bool masked(int channel) const { return channels_[channel].masked; }
  // Transfers the channel still takes before terminal count.
  std::uint32_t remaining(int channel) const {
    const Channel& c = channels_[channel];
    return c.masked ? 0 : std::uint32_t{c.count} + 1;
  }
  // Port of the channel's count register (0x03 for channel 1, 0xC6 for 5).
  static std::uint16_t countPort(int channel);
  // The channel whose count register is at port (odd mirrors included), or -1.
  static int countRegisterChannel(std::uint16_t port) {
    if (port <= 0x07) return (port & 1) ? port / 2 : -1;
    if (port >= 0xC0 && port <= 0xDF) {
      unsigned reg = (port - 0xC0u) >> 1;
      return (reg < 8 && (reg & 1)) ? 4 + static_cast<int>(reg / 2) : -1;
    }
    return -1;
  }
  // True when the next read of a count register returns its low byte.
  bool flipFlopAtLow(int channel) const { return !flipFlop_[channel / 4]; }
  std::uint8_t page(int channel) const;

 private:
  struct Channel {
    std::uint16_t baseAddress = 0, baseCount = 0, address = 0, count = 0;
    std::uint8_t mode = 0;
    bool masked = true;
    bool terminalCount = false;  // status bit, cleared when status is read
  };
  // Register reg (0-7) of the controller: a channel's address (even) or
  // count (odd), low byte first as the flip-flop says.
  std::uint8_t channelRegisterIn(int controller, unsigned reg) {
    const Channel& c = channels_[controller * 4 + reg / 2];
    const bool high = flipFlop_[controller];
    flipFlop_[controller] = !high;
    const std::uint16_t word = (reg & 1) ? c.count : c.address;
    return static_cast<std::uint8_t>(high ? word >> 8 : word);
  }
  std::uint8_t otherIn(std::uint16_t port);
  std::uint8_t controllerIn(int controller, unsigned reg);
  void controllerOut(int controller, unsigned reg, std::uint8_t value);
  std::uint8_t registerByte(int controller, std::uint16_t& word, bool writing, std::uint8_t value);
  std::uint32_t physicalAddress(int channel) const;
  void writeRun(int channel, const std::uint16_t* values, std::size_t run, bool decrement);

  PhysicalMemory& memory_;
  std::array<Channel, 8> channels_{};
  std::array<bool, 2> flipFlop_{};  // true: next access is the high byte
  std::array<std::uint8_t, 16> pages_{};
};
