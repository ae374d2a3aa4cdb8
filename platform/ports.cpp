/*
 * Routes port reads, port writes and delays to one installed bus, or to the emulated machine while
 * the pointer is null. The installer hands back the previous bus so a caller can reinstall it.
 */
#include "platform/ports.h"

#include "emulator/machine.h"

namespace {
PortBus* installedBus = nullptr;
}

std::uint8_t inPort(std::uint16_t port) {
  return installedBus ? installedBus->in(port) : machinePortIn(port);
}

void outPort(std::uint16_t port, std::uint8_t value) {
  if (installedBus)
    installedBus->out(port, value);
  else
    machinePortOut(port, value);
}

void delayMs(unsigned n) {
  if (installedBus)
    installedBus->delay(n);
  else
    machineDelayMs(n);
}

PortBus* installPortBus(PortBus* bus) {
  PortBus* previous = installedBus;
  installedBus = bus;
  return previous;
}
