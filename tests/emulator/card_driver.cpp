/*
 * Carries out the port sequences that reset the DSP, set the mixer, program a DMA channel and
 * start a recording. A recording runs in a fixed order: program the channel, send the DSP its
 * input command, poll the count register until it rolls over, then copy the samples out of
 * emulated memory. The DMA functions rely on the controller's flip-flop, which decides whether the
 * next byte is the low or the high one, so they access address and count in pairs of bytes.
 */
#include "tests/emulator/card_driver.h"

#include <cmath>
#include <cstring>

#include "emulator/machine.h"
#include "platform/ports.h"

bool driverResetDsp(std::uint16_t base) {
  outPort(base + 6, 1);
  // These reads just let time pass while the reset bit is held; a pulse that is too short is not
  // taken as a reset.
  for (int i = 0; i < 4; ++i) inPort(base + 6);
  outPort(base + 6, 0);
  // An empty bus reads 0xFF, which passes the ready bit, so the 0xAA is what proves that a DSP
  // answered.
  for (int poll = 0; poll < 100; ++poll)
    if ((inPort(base + 0xE) & 0x80) && inPort(base + 0xA) == 0xAA) return true;
  return false;
}

void driverDspWrite(std::uint16_t base, std::uint8_t value) {
  // Bit 7 set means the DSP is still busy. The wait is bounded, so a port that stays at 0xFF
  // cannot hang the caller.
  for (int i = 0; i < 1000 && (inPort(base + 0xC) & 0x80); ++i) {
  }
  outPort(base + 0xC, value);
}

int driverDspRead(std::uint16_t base) {
  for (int i = 0; i < 1000; ++i)
    if (inPort(base + 0xE) & 0x80) return inPort(base + 0xA);
  return -1;
}

void driverWriteMixer(std::uint16_t base, std::uint8_t reg, std::uint8_t value) {
  outPort(base + 4, reg);
  outPort(base + 5, value);
}

std::uint8_t driverReadMixer(std::uint16_t base, std::uint8_t reg) {
  outPort(base + 4, reg);
  return inPort(base + 5);
}

void driverProgramDma(int channel, std::uint8_t page, std::uint16_t address, std::uint16_t count) {
  bool word = channel >= 4;
  int c = channel & 3;
  std::uint16_t maskPort = word ? 0xD4 : 0x0A, modePort = word ? 0xD6 : 0x0B,
                flipFlopPort = word ? 0xD8 : 0x0C;
  // Adding 4 sets the mask bit, which keeps the channel from transferring while its address and
  // count are half written.
  outPort(maskPort, static_cast<std::uint8_t>(c + 4));
  outPort(flipFlopPort, 0);
  outPort(modePort, static_cast<std::uint8_t>(0x44 + c));
  outPort(dmaAddressPort(channel), address & 0xFF);
  outPort(dmaAddressPort(channel), address >> 8);
  outPort(dmaPagePort[channel], page);
  // The controller does one transfer more than the count it is given, so 4096 goes in as 0x0FFF.
  std::uint16_t n = count - 1;
  outPort(dmaAddressPort(channel) + (word ? 2 : 1), n & 0xFF);
  outPort(dmaAddressPort(channel) + (word ? 2 : 1), n >> 8);
  outPort(maskPort, static_cast<std::uint8_t>(c));
}

std::uint16_t driverReadCount(int channel) {
  std::uint16_t port = static_cast<std::uint16_t>(dmaAddressPort(channel) + (channel >= 4 ? 2 : 1));
  // Low byte first, in separate statements to fix the order. The two reads leave the flip-flop
  // where they found it.
  std::uint8_t low = inPort(port);
  std::uint8_t high = inPort(port);
  return static_cast<std::uint16_t>(low | (high << 8));
}

bool driverWaitTerminalCount(int channel, long maxPolls) {
  for (long i = 0; i < maxPolls; ++i)
    if (driverReadCount(channel) == 0xFFFF) return true;
  return false;
}

void driverStartInput8(std::uint16_t base, std::uint8_t tc, std::uint16_t count, bool highSpeed) {
  std::uint16_t n = count - 1;
  driverDspWrite(base, 0x40);
  driverDspWrite(base, tc);
  // 0x24 carries its own length and starts at once; in high speed 0x48 sets the length and 0x99
  // starts.
  if (highSpeed) {
    driverDspWrite(base, 0x48);
    driverDspWrite(base, n & 0xFF);
    driverDspWrite(base, n >> 8);
    driverDspWrite(base, 0x99);
  } else {
    driverDspWrite(base, 0x24);
    driverDspWrite(base, n & 0xFF);
    driverDspWrite(base, n >> 8);
  }
}

void driverStartInput16(std::uint16_t base, std::uint16_t rate, std::uint16_t count) {
  std::uint16_t n = count - 1;
  driverDspWrite(base, 0x42);
  // The rate goes high byte first, the length low byte first: 44100 is sent as 0xAC, 0x44, and
  // 4096 samples as 0xFF, 0x0F.
  driverDspWrite(base, rate >> 8);
  driverDspWrite(base, rate & 0xFF);
  driverDspWrite(base, 0xBA);
  driverDspWrite(base, 0x10);
  driverDspWrite(base, n & 0xFF);
  driverDspWrite(base, n >> 8);
}

std::vector<std::int16_t> samples16(std::uint32_t physical, std::size_t count) {
  std::vector<std::int16_t> out(count);
  std::memcpy(out.data(), emulatedMemory() + physical, count * 2);
  return out;
}

std::vector<std::int16_t> driverRecord16(std::uint16_t base, std::uint16_t rate,
                                         std::uint16_t count) {
  driverProgramDma(5, 2, 0, count);
  driverStartInput16(base, rate, count);
  if (!driverWaitTerminalCount(5)) return {};
  // Page 2 at address 0 is physical 0x20000, so this must change together with the DMA programming
  // above.
  return samples16(0x20000, count);
}

void driverSelectCt1745Input(std::uint16_t base, bool mic, std::uint8_t volume) {
  // The line input has a different bit for the left and the right channel, the microphone the same
  // one in both registers.
  driverWriteMixer(base, 0x3D, mic ? 0x01 : 0x10);
  driverWriteMixer(base, 0x3E, mic ? 0x01 : 0x08);
  driverWriteMixer(base, 0x3F, 0xC0);
  driverWriteMixer(base, 0x40, 0xC0);
  // Lowering the three volumes first drops the level that an earlier selection of the other input
  // may have left.
  for (std::uint8_t reg : {0x38, 0x39, 0x3A}) driverWriteMixer(base, reg, 0);
  if (mic) {
    driverWriteMixer(base, 0x3A, volume);
  } else {
    driverWriteMixer(base, 0x38, volume);
    driverWriteMixer(base, 0x39, volume);
  }
}

double rmsOf(const std::vector<std::int16_t>& samples) {
  double sum = 0;
  for (std::int16_t s : samples) sum += double(s) * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}
