#pragma once
// The port layer: every access of the programs to the ISA bus goes through
// these three calls. By default they reach the emulated PC; a test may put a
// bus of its own underneath (a recording bus) to see every access.
#include <cstdint>

std::uint8_t inPort(std::uint16_t port);
void outPort(std::uint16_t port, std::uint8_t value);
void delayMs(unsigned n);

class PortBus {
 public:
  virtual ~PortBus() = default;
  virtual std::uint8_t in(std::uint16_t port) = 0;
  virtual void out(std::uint16_t port, std::uint8_t value) = 0;
  virtual void delay(unsigned ms) = 0;
};

// Installs a bus for inPort/outPort/delayMs; nullptr goes back to the
// emulated PC. Returns the bus that was installed before.
PortBus* installPortBus(PortBus* bus);
