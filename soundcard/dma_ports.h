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

// An 8-bit channel 0-3 of the first controller (the page register of a
// number outside the range is taken modulo 4, never read past the table).
DmaPorts dma8Ports(std::uint8_t channel);
// A 16-bit channel 5-7 of the second controller.
DmaPorts dma16Ports(std::uint8_t channel);
