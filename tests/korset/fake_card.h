#pragma once
// A small sound card on a recording bus, for the probes: a DSP at one base
// port that answers the reset and (optionally) the version query, and DMA
// channels whose transfers complete at once when they are in workingChannels.
#include <cstdint>
#include <deque>
#include <set>

#include "tests/support/platform/recording_bus.h"

class FakeCard {
 public:
  FakeCard(std::uint16_t base, std::uint8_t major, std::uint8_t minor);

  bool answersVersion = true;
  std::set<int> workingChannels;
  RecordingBus bus;
  int versionQueries = 0;

 private:
  void write(std::uint16_t port, std::uint8_t value);
  std::uint8_t read(std::uint16_t port);
  void command(std::uint8_t value);
  std::uint8_t countByte(int channel) const;

  std::uint16_t base_;
  std::uint8_t major_, minor_;
  bool resetHigh_ = false;
  std::deque<std::uint8_t> output_;
  int pendingArguments_ = 0;
  std::uint8_t pendingCommand_ = 0;
  int unmasked8_ = -1, unmasked16_ = -1;
  int running_ = -1;
};
