/*
 * Puts itself in place as the port bus while it lives and logs the traffic in accesses, which the
 * query methods filter afterwards. The destructor puts back the bus it displaced, so nested buses
 * must be destroyed in reverse order.
 */
#include "tests/support/platform/recording_bus.h"

RecordingBus::RecordingBus() : previous_(installPortBus(this)) {}

RecordingBus::~RecordingBus() {
  installPortBus(previous_);
}

std::uint8_t RecordingBus::in(std::uint16_t port) {
  std::uint8_t value = onRead ? onRead(port) : 0xFF;
  // Logged after the handler has run, because the entry needs its answer.
  accesses.push_back({PortAccess::read, port, value});
  return value;
}

void RecordingBus::out(std::uint16_t port, std::uint8_t value) {
  // Logged before the handler runs, so onWrite finds this write already in accesses.
  accesses.push_back({PortAccess::write, port, value});
  if (onWrite) onWrite(port, value);
}

void RecordingBus::delay(unsigned ms) {
  accesses.push_back({PortAccess::delay, 0, 0, ms});
}

std::vector<std::uint16_t> RecordingBus::writtenPorts() const {
  std::vector<std::uint16_t> ports;
  for (const auto& a : accesses)
    if (a.kind == PortAccess::write) ports.push_back(a.port);
  return ports;
}

std::vector<std::uint8_t> RecordingBus::valuesWrittenTo(std::uint16_t port) const {
  std::vector<std::uint8_t> values;
  for (const auto& a : accesses)
    if (a.kind == PortAccess::write && a.port == port) values.push_back(a.value);
  return values;
}

int RecordingBus::readsOf(std::uint16_t port) const {
  int n = 0;
  for (const auto& a : accesses)
    if (a.kind == PortAccess::read && a.port == port) ++n;
  return n;
}
