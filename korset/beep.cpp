/*
 * Sounds the PC speaker through timer channel 2 and blocks the caller for about a second.
 */
#include "korset/beep.h"

#include <cstdint>

#include "platform/ports.h"

static constexpr std::uint16_t pitControlPort = 0x43;
static constexpr std::uint16_t pitChannel2Port = 0x42;
static constexpr std::uint16_t speakerControlPort = 0x61;  // bit 0 gate, bit 1 speaker data
static constexpr std::uint8_t channel2SquareWave = 0xB6;   // channel 2, lo/hi, mode 3, binary
static constexpr unsigned pitClockHz = 1193182;
static constexpr unsigned beepHz = 440;

void beep() {
  // 1193182 / 440 gives 2711, or 0x0A97: 0x97 goes out first, then 0x0A, the order the control
  // word sets.
  const unsigned divisor = pitClockHz / beepHz;
  outPort(pitControlPort, channel2SquareWave);
  outPort(pitChannel2Port, static_cast<std::uint8_t>(divisor & 0xFF));
  outPort(pitChannel2Port, static_cast<std::uint8_t>(divisor >> 8));
  // The other bits of port 0x61 are written back as read.
  outPort(speakerControlPort, static_cast<std::uint8_t>(inPort(speakerControlPort) | 0x03));
  delayMs(100);
  outPort(speakerControlPort, static_cast<std::uint8_t>(inPort(speakerControlPort) & ~0x03));
  delayMs(900);
}
