/*
 * Talks to the DSP, the mixer and the DMA count registers through single port reads and writes.
 * The DSP functions take their ports from soundCard, so deriveDspPorts must have run before
 * resetDsp, dspWrite or dspRead; resetDspProbing runs it itself. Outside a reset, a DSP byte moves
 * once bit 7 of the matching port has the awaited state, and a wait that runs out comes back as
 * false.
 */
#include "soundcard/dsp_protocol.h"

#include "platform/ports.h"
#include "soundcard/bounded_wait.h"
#include "soundcard/dma_ports.h"
#include "soundcard/sound_card_config.h"

namespace {

constexpr int resetPolls = 100;
constexpr std::uint8_t resetAnswer = 0xAA;
// A DSP takes microseconds for a byte; 100 ms without an answer means none
// will come.
constexpr long dspWaitBudgetUs = 100000;

// Holds the reset line for KORVAN (four bus reads) or for KORSET, whose
// probing waits a millisecond in the middle.
int resetWithHold(bool probing) {
  inPort(soundCard.dspReadStatusPort);
  outPort(soundCard.dspResetPort, 1);
  inPort(soundCard.dspResetPort);
  inPort(soundCard.dspResetPort);
  if (probing) delayMs(1);
  inPort(soundCard.dspResetPort);
  inPort(soundCard.dspResetPort);
  outPort(soundCard.dspResetPort, 0);
  for (int poll = 0; poll < resetPolls; ++poll) {
    // The data port is read only when bit 7 says a byte is waiting. A byte other than 0xAA uses up
    // one poll and the loop goes on.
    if ((inPort(soundCard.dspReadStatusPort) & 0x80) != 0 &&
        inPort(soundCard.dspReadPort) == resetAnswer)
      return 1;
  }
  return 0;
}

bool waitForStatusBit(std::uint16_t port, bool set) {
  return pollWithTimeout([port, set] { return ((inPort(port) & 0x80) != 0) == set; },
                         dspWaitBudgetUs, 1);
}

std::uint16_t readCount(std::uint16_t port) {
  // The same port gives the low byte first, then the high byte: 0x34 and 0x12 make 0x1234.
  std::uint16_t low = inPort(port);
  std::uint16_t high = inPort(port);
  std::uint16_t count = static_cast<std::uint16_t>(low | (high << 8));
  // Terminal count: acknowledge the DSP's interrupt request.
  if (count == 0xFFFF) inPort(soundCard.dspReadStatusPort);
  return count;
}

}  // namespace

void deriveDspPorts() {
  soundCard.dspResetPort = soundCard.basePort + 0x06;
  soundCard.dspReadPort = soundCard.basePort + 0x0A;
  soundCard.dspWritePort = soundCard.basePort + 0x0C;
  soundCard.dspReadStatusPort = soundCard.basePort + 0x0E;
}

int resetDsp() {
  return resetWithHold(false);
}

int resetDspProbing() {
  deriveDspPorts();
  return resetWithHold(true);
}

bool dspWrite(std::uint8_t value) {
  if (!waitForStatusBit(soundCard.dspWritePort, false)) return false;
  outPort(soundCard.dspWritePort, value);
  return true;
}

bool dspRead(std::uint8_t& byte) {
  byte = 0;
  if (!waitForStatusBit(soundCard.dspReadStatusPort, true)) return false;
  byte = inPort(soundCard.dspReadPort);
  return true;
}

bool queryDspVersion(double& version) {
  std::uint8_t major, minor;
  bool answered = dspWrite(0xE1);
  // With &= instead of && both reads run even after a failure, so major and minor are set before
  // they are used; 4 and 13 give 4.13.
  answered &= dspRead(major);
  answered &= dspRead(minor);
  version = (major * 100 + minor) / 100.0;
  return answered;
}

std::uint8_t readMixer(std::uint8_t reg) {
  outPort(soundCard.mixerPort + 4, reg);
  return inPort(soundCard.mixerPort + 5);
}

void writeMixer(std::uint8_t reg, std::uint8_t value, std::uint8_t mask) {
  // Bits outside mask keep their old value: old 0x35, value 0xC0 and mask 0xF0 write 0xC5.
  std::uint8_t old = readMixer(reg);
  delayMs(2);
  outPort(soundCard.mixerPort + 4, reg);
  delayMs(2);
  outPort(soundCard.mixerPort + 5, static_cast<std::uint8_t>((old & ~mask) | (value & mask)));
  delayMs(2);
}

std::uint16_t readDmaCount8(std::uint8_t channel) {
  return readCount(dma8Ports(channel).count);
}

std::uint16_t readDmaCount16(std::uint8_t e) {
  // dma16Ports wants the channel number: e = 1 is channel 5, count port 0xC6.
  return readCount(dma16Ports(static_cast<std::uint8_t>(e + 4)).count);
}
