/*
 * Plays the hardware side of the probes: the bus passes port accesses to read and write, which
 * share the DSP's state. Resets and commands queue answer bytes for later reads, and an input
 * command marks the last unmasked DMA channel as running, so unmasking has to come before the
 * command.
 */
#include "tests/korset/fake_card.h"

FakeCard::FakeCard(std::uint16_t base, std::uint8_t major, std::uint8_t minor)
    : base_(base), major_(major), minor_(minor) {
  // The callbacks hold this, so the card must stay where it was built.
  bus.onRead = [this](std::uint16_t port) { return read(port); };
  bus.onWrite = [this](std::uint16_t port, std::uint8_t value) { write(port, value); };
}

void FakeCard::write(std::uint16_t port, std::uint8_t value) {
  if (port == base_ + 0x06) {
    if (value == 1) resetHigh_ = true;
    // Only a 1 followed by a 0 resets; 0xAA is the DSP's ready byte.
    if (value == 0 && resetHigh_) {
      resetHigh_ = false;
      output_ = {0xAA};
      pendingArguments_ = 0;
      running_ = -1;
    }
  } else if (port == base_ + 0x0C) {
    command(value);
  } else if (port == 0x0A && value < 4) {
    // Values 0 to 3 have the mask bit (4) clear and so unmask that channel.
    unmasked8_ = value;
  } else if (port == 0xD4 && value < 4) {
    unmasked16_ = value + 4;
  }
}

// Commands and their argument bytes; an input command starts the transfer
// on the channel unmasked last.
void FakeCard::command(std::uint8_t value) {
  // While arguments are due, a byte is never taken as a command, even if it equals one.
  if (pendingArguments_ > 0) {
    if (--pendingArguments_ == 0 && pendingCommand_ == 0x24) running_ = unmasked8_;
    if (pendingArguments_ == 0 && pendingCommand_ == 0xBA) running_ = unmasked16_;
    return;
  }
  pendingCommand_ = value;
  switch (value) {
    case 0xE1:
      ++versionQueries;
      if (answersVersion) output_ = {major_, minor_};
      break;
    case 0x40:
      pendingArguments_ = 1;
      break;
    case 0x24:
    case 0x42:
    case 0x48:
      pendingArguments_ = 2;
      break;
    case 0x99:
      running_ = unmasked8_;
      break;
    case 0xBA:
      pendingArguments_ = 3;
      break;
    default:
      break;
  }
}

std::uint8_t FakeCard::countByte(int channel) const {
  // The same byte serves as low and high half: 0xFFFF is terminal count, 0x1010 a transfer still
  // under way.
  return running_ == channel && workingChannels.count(channel) ? 0xFF : 0x10;
}

std::uint8_t FakeCard::read(std::uint16_t port) {
  if (port == base_ + 0x0E) return output_.empty() ? 0x00 : 0x80;
  if (port == base_ + 0x0C) return 0x00;
  if (port == base_ + 0x0A) {
    if (output_.empty()) return 0xFF;
    const std::uint8_t byte = output_.front();
    output_.pop_front();
    return byte;
  }
  for (int c = 0; c <= 3; ++c)
    if (port == 2 * c + 1) return countByte(c);
  // Channel 5 has its count at 0xC6, 6 at 0xCA and 7 at 0xCE.
  for (int e = 1; e <= 3; ++e)
    if (port == 0xC2 + 4 * e) return countByte(e + 4);
  return 0xFF;
}
