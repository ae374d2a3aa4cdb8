/*
 * Computes the register ports of a DMA channel from its number.
 */
#include "soundcard/dma_ports.h"

namespace {

constexpr std::uint8_t pagePort8[4] = {0x87, 0x83, 0x81, 0x82};
constexpr std::uint8_t pagePort16[4] = {0x00, 0x8B, 0x89, 0x8A};  // by channel - 4

}  // namespace

DmaPorts dma8Ports(std::uint8_t channel) {
  std::uint16_t c = channel;
  return {0x0A,
          0x0C,
          0x0B,
          static_cast<std::uint16_t>(2 * c),
          static_cast<std::uint16_t>(2 * c + 1),
          pagePort8[c & 3],
          channel};
}

DmaPorts dma16Ports(std::uint8_t channel) {
  // The second controller's registers lie two ports apart, so a channel takes four: channel 5
  // gives e = 1, address 0xC4, count 0xC6 and page port 0x8B.
  std::uint16_t e = channel - 4;
  return {0xD4,
          0xD8,
          0xD6,
          static_cast<std::uint16_t>(0xC0 + 4 * e),
          static_cast<std::uint16_t>(0xC2 + 4 * e),
          pagePort16[e & 3],
          static_cast<std::uint8_t>(e)};
}
