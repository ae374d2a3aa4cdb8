#include "soundcard/block_acquisition.h"

#include "platform/ports.h"
#include "soundcard/bounded_wait.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/dma_ports.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

const char* const acquisitionTimeoutText =
    "The sound card did not complete the DMA transfer! Check the DMA channels in BLASTER.ENV "
    "or run program KORSET again!";

namespace {

// A transfer gets twice its own duration and half a second more; a block
// that has not landed by then never will.
constexpr long slackUs = 500000;
// One poll of the count register reads two ports.
constexpr unsigned usPerCountPoll = 2;

std::uint8_t lowByte(std::uint16_t value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint8_t highByte(std::uint16_t value) {
  return static_cast<std::uint8_t>(value >> 8);
}

void programDma(const DmaPorts& ports, std::uint8_t page, std::uint16_t count) {
  std::uint16_t n = static_cast<std::uint16_t>(count - 1);
  maskChannel(ports);
  outPort(ports.flipFlop, 0);
  outPort(ports.mode, 0x44 + ports.select);  // single, increment, no auto-init, write to memory
  outPort(ports.address, 0);
  outPort(ports.address, 0);
  outPort(ports.page, page);
  outPort(ports.count, lowByte(n));
  outPort(ports.count, highByte(n));
  outPort(ports.mask, ports.select);
}

bool sendLength(std::uint16_t count) {
  std::uint16_t n = static_cast<std::uint16_t>(count - 1);
  bool taken = dspWrite(lowByte(n));
  taken &= dspWrite(highByte(n));
  return taken;
}

bool waitForTerminalCount(TransferChannel channel, std::uint16_t count, std::uint16_t rate) {
  long durationUs = rate == 0 ? 0 : static_cast<long>(count) * 1000000L / rate;
  return pollWithTimeout([channel] { return readTransferCount(channel) == 0xFFFF; },
                         2 * durationUs + slackUs, usPerCountPoll);
}

}  // namespace

void maskChannel(const DmaPorts& ports) {
  outPort(ports.mask, static_cast<std::uint8_t>(ports.select + 4));
}

bool onItsPath(TransferChannel channel) {
  return channel.sixteenBit ? channel.number >= 5 && channel.number <= 7 : channel.number <= 3;
}

DmaPorts portsOf(TransferChannel channel) {
  return channel.sixteenBit ? dma16Ports(channel.number) : dma8Ports(channel.number);
}

std::uint8_t timeConstantOf(std::uint16_t rate) {
  // The card samples at 1000000 / ceil(1000000 / rate) Hz, at or just below the rate asked.
  unsigned divisor = rate == 0 ? 1000000u : (1000000u + rate - 1) / rate;
  return static_cast<std::uint8_t>((256u - divisor) & 0xFF);
}

void programDma8(std::uint8_t channel, std::uint8_t page, std::uint16_t count) {
  if (channel > 3) return;
  programDma(dma8Ports(channel), page, count);
}

void programDma16(std::uint8_t channel, std::uint8_t page, std::uint16_t count) {
  if (channel < 5 || channel > 7) return;
  programDma(dma16Ports(channel), page, count);
}

bool startDspInput8(std::uint16_t count, std::uint16_t rate, unsigned waitAfterTimeConstantMs) {
  bool taken = dspWrite(0x40);
  taken &= dspWrite(timeConstantOf(rate));
  if (waitAfterTimeConstantMs != 0) delayMs(waitAfterTimeConstantMs);
  if (rate > 16000) {
    taken &= dspWrite(0x48);  // block size, then high-speed input
    taken &= sendLength(count);
    taken &= dspWrite(0x99);
  } else {
    taken &= dspWrite(0x24);
    taken &= sendLength(count);
  }
  return taken;
}

bool startDspInput16(std::uint16_t count, std::uint16_t rate) {
  bool taken = dspWrite(0x42);
  taken &= dspWrite(highByte(rate));
  taken &= dspWrite(lowByte(rate));
  taken &= dspWrite(0xBA);  // 16-bit input, single cycle, FIFO on
  taken &= dspWrite(0x10);  // signed mono
  taken &= sendLength(count);
  return taken;
}

TransferChannel cardTransferChannel() {
  const bool sixteenBit = cardCapabilities().sixteenBitPath;
  return {sixteenBit, sixteenBit ? soundCard.dma16 : soundCard.dma8};
}

bool startBlockTransfer(TransferChannel channel, std::uint8_t page, std::uint16_t count,
                        std::uint16_t rate, unsigned waitAfterTimeConstantMs) {
  if (channel.sixteenBit) {
    programDma16(channel.number, page, count);
    return startDspInput16(count, rate);
  }
  programDma8(channel.number, page, count);
  return startDspInput8(count, rate, waitAfterTimeConstantMs);
}

std::uint16_t readTransferCount(TransferChannel channel) {
  return channel.sixteenBit ? readDmaCount16(static_cast<std::uint8_t>(channel.number - 4))
                            : readDmaCount8(channel.number);
}

int acquireBlock(std::uint16_t count, std::uint16_t rate) {
  const TransferChannel channel = cardTransferChannel();
  if (!onItsPath(channel)) return 1;
  if (startBlockTransfer(channel, dmaPage, count, rate, 0) &&
      waitForTerminalCount(channel, count, rate))
    return 0;
  // Leave nothing half done: a late transfer must not write into the block
  // while it is being read, and the next block starts from an idle DSP.
  maskChannel(portsOf(channel));
  resetDsp();
  return 1;
}
