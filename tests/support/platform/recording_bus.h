#pragma once
// A port bus for tests: records every access and answers reads from a
// handler the test gives.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ports.h"

struct PortAccess {
  enum Kind { read, write, delay } kind;
  std::uint16_t port;  // for delay: 0
  std::uint8_t value;  // read: the answer; write: the value; delay: 0
  unsigned ms = 0;     // delay only
  bool operator==(const PortAccess&) const = default;
};

class RecordingBus : public PortBus {
 public:
  // Answers reads; the default answers 0xFF (an empty ISA bus).
  std::function<std::uint8_t(std::uint16_t port)> onRead;
  std::function<void(std::uint16_t port, std::uint8_t value)> onWrite;
  std::vector<PortAccess> accesses;

  RecordingBus();
  ~RecordingBus() override;
  std::uint8_t in(std::uint16_t port) override;
  void out(std::uint16_t port, std::uint8_t value) override;
  void delay(unsigned ms) override;

  std::vector<std::uint16_t> writtenPorts() const;
  std::vector<std::uint8_t> valuesWrittenTo(std::uint16_t port) const;
  int readsOf(std::uint16_t port) const;

 private:
  PortBus* previous_;
};
