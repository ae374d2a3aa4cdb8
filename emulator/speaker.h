#pragma once
// The PC speaker: channel 2 of the interval timer (ports 0x42, 0x43) and
// the speaker bits of port 0x61 (bit 0 gate, bit 1 data). With both bits
// set it sounds a square wave of 1193182 / divisor Hz.
#include <cstdint>

constexpr double timerClockHz = 1193182.0;

class Speaker {
 public:
  static bool answers(std::uint16_t port) { return port == 0x42 || port == 0x43 || port == 0x61; }
  std::uint8_t in(std::uint16_t port, std::uint64_t now);
  void out(std::uint16_t port, std::uint8_t value);
  // Frequency of the tone, 0 when silent.
  double toneHz() const;

 private:
  // Frequency of the counter's output (a divisor of 0 counts 65536).
  double counterHz() const { return timerClockHz / (divisor_ ? divisor_ : 65536); }
  // Whether the next byte through port 0x42 is the divisor's high byte;
  // steps the low/high order along.
  bool takeHighByte();

  std::uint16_t divisor_ = 0;
  std::uint8_t accessMode_ = 3;  // 1 low byte, 2 high byte, 3 low then high
  bool highNext_ = false;
  std::uint8_t portB_ = 0;
};
