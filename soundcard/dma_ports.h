#pragma once
// The ports of the two 8237 DMA controllers for one channel.
#include <cstdint>

// Single mask, flip-flop clear, mode, and the channel's address, count and
// page registers; select names the channel within its controller (bits 1-0
// of mask and mode).
struct DmaPorts {
  std::uint16_t mask, flipFlop, mode, address, count, page;
  std::uint8_t select;
};

// Inline, so that a poll of the count register does not build the whole
// record to read one port of it.
inline constexpr std::uint8_t dmaPagePorts8[4] = {0x87, 0x83, 0x81, 0x82};
inline constexpr std::uint8_t dmaPagePorts16[4] = {0x00, 0x8B, 0x89, 0x8A};  // by channel - 4

// An 8-bit channel 0-3 of the first controller (the page register of a
// number outside the range is taken modulo 4, never read past the table).
inline DmaPorts dma8Ports(std::uint8_t channel) {
  std::uint16_t c = channel;
  return {0x0A,
          0x0C,
          0x0B,
          static_cast<std::uint16_t>(2 * c),
          static_cast<std::uint16_t>(2 * c + 1),
          dmaPagePorts8[c & 3],
          channel};
}

// A 16-bit channel 5-7 of the second controller.
inline DmaPorts dma16Ports(std::uint8_t channel) {
  std::uint16_t e = channel - 4;
  return {0xD4,
          0xD8,
          0xD6,
          static_cast<std::uint16_t>(0xC0 + 4 * e),
          static_cast<std::uint16_t>(0xC2 + 4 * e),
          dmaPagePorts16[e & 3],
          static_cast<std::uint8_t>(e)};
}
