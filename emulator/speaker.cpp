/*
 * Keeps the divisor and the port bits, and derives everything audible or readable from them and
 * the time passed in, so no counter has to be stepped. Port 0x43 sets the byte order that later
 * accesses to port 0x42 follow.
 */
#include "emulator/speaker.h"

#include <cmath>

namespace {
enum PortB : std::uint8_t { gate2 = 0x01, speakerData = 0x02, refreshToggle = 0x10, out2 = 0x20 };
}

std::uint8_t Speaker::in(std::uint16_t port, std::uint64_t now) {
  if (port == 0x61) {
    std::uint8_t value = portB_ & 0x0F;
    if ((now / 15) & 1) value |= refreshToggle;  // memory refresh, every 15 µs
    double hz = (portB_ & gate2) ? counterHz() : 0;
    // The time is in microseconds; the output bit is high during the first half of each tone
    // period.
    if (hz > 0 && std::fmod(now / 1e6 * hz, 1.0) < 0.5) value |= out2;
    return value;
  }
  if (port == 0x42) {  // reads back the programmed divisor through the same byte order
    return static_cast<std::uint8_t>(takeHighByte() ? divisor_ >> 8 : divisor_);
  }
  return 0xFF;
}

void Speaker::out(std::uint16_t port, std::uint8_t value) {
  if (port == 0x61) {
    portB_ = value;
    return;
  }
  if (port == 0x43) {
    if ((value >> 6) != 2) return;  // only channel 2 drives the speaker
    std::uint8_t access = (value >> 4) & 3;
    if (access == 0) return;  // counter latch
    accessMode_ = access;
    highNext_ = false;
    return;
  }
  divisor_ = takeHighByte() ? static_cast<std::uint16_t>((divisor_ & 0x00FF) | (value << 8))
                            : static_cast<std::uint16_t>((divisor_ & 0xFF00) | value);
}

double Speaker::toneHz() const {
  if ((portB_ & (gate2 | speakerData)) != (gate2 | speakerData)) return 0;
  return counterHz();
}

bool Speaker::takeHighByte() {
  // In mode 3, writing 0xA9 and then 0x04 gives the divisor 1193, about 1000 Hz.
  bool high = accessMode_ == 2 || (accessMode_ == 3 && highNext_);
  if (accessMode_ == 3) highNext_ = !highNext_;
  return high;
}
