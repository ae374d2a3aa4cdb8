#include "soundcard/continuous_acquisition.h"

#include <cstring>

#include "platform/ports.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sample_buffers.h"
#include "soundcard/sound_card_config.h"

namespace {

// The status register of each controller: bit n is set when channel n has
// reached terminal count since the last read.
constexpr std::uint16_t dmaStatus8 = 0x08, dmaStatus16 = 0xD0;
// single transfer, auto-initialise, address increment, write to memory
constexpr std::uint8_t autoInitialisingWrite = 0x54;
// The 16-bit DSP command: input, auto-initialise, FIFO on; then mono signed.
constexpr std::uint8_t input16AutoInitialise = 0xBE, signedMono = 0x10;
// The 8-bit ones: block size, then auto-initialising (high-speed above 16 kHz) input.
constexpr std::uint8_t setBlockSize = 0x48, input8AutoInitialise = 0x2C,
                       input8HighSpeedAutoInitialise = 0x98;
constexpr std::uint16_t acknowledge16Offset = 0x0F;
// As a single transfer: twice the time it takes and half a second more.
constexpr long slackMs = 500;

std::uint8_t lowByte(unsigned v) {
  return static_cast<std::uint8_t>(v & 0xFF);
}
std::uint8_t highByte(unsigned v) {
  return static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

unsigned bytesPerSample(TransferChannel channel) {
  return channel.sixteenBit ? 2 : 1;
}

// The channel's current address; the two bytes are read again until a
// reading does not straddle a step of the high byte.
std::uint16_t readAddress(const DmaPorts& ports) {
  auto once = [&ports] {
    outPort(ports.flipFlop, 0);
    const unsigned low = inPort(ports.address);
    return static_cast<std::uint16_t>(low | (inPort(ports.address) << 8));
  };
  std::uint16_t a = once(), b = once();
  while ((a >> 8) != (b >> 8)) {
    a = b;
    b = once();
  }
  return b;
}

}  // namespace

bool ContinuousRecording::possible() {
  return soundCard.dspVersion >= 2.0 && onItsPath(cardTransferChannel());
}

int ContinuousRecording::start(std::uint16_t count, std::uint16_t rate,
                               const std::function<void()>& justBeforeStart) {
  channel_ = cardTransferChannel();
  if (!onItsPath(channel_) || count < 2) return 1;
  count_ = count;
  rate_ = rate;
  const unsigned b = bytesPerSample(channel_);
  // The block and both halves of the ring within the 64 KB of the region.
  half_ = 3u * count * b <= 65536u ? count : count / 2u;
  delivered_ = wraps_ = 0;
  lastInRing_ = 0;
  owedWrap_ = false;

  const DmaPorts ports = portsOf(channel_);
  maskChannel(ports);
  inPort(channel_.sixteenBit ? dmaStatus16 : dmaStatus8);  // forget earlier terminal counts
  outPort(ports.flipFlop, 0);
  outPort(ports.mode, static_cast<std::uint8_t>(autoInitialisingWrite + ports.select));
  // The ring starts right behind the block, in samples (bytes or words).
  outPort(ports.address, lowByte(count));
  outPort(ports.address, highByte(count));
  outPort(ports.page, dmaPage);
  const unsigned ringCount = 2 * half_ - 1;
  outPort(ports.count, lowByte(ringCount));
  outPort(ports.count, highByte(ringCount));
  outPort(ports.mask, ports.select);

  const unsigned length = half_ - 1;
  std::uint8_t last;
  bool taken;
  if (channel_.sixteenBit) {
    taken = dspWrite(0x42);
    taken &= dspWrite(highByte(rate));
    taken &= dspWrite(lowByte(rate));
    taken &= dspWrite(input16AutoInitialise);
    taken &= dspWrite(signedMono);
    taken &= dspWrite(lowByte(length));
    last = highByte(length);
  } else {
    taken = dspWrite(0x40);
    taken &= dspWrite(timeConstantOf(rate));
    taken &= dspWrite(setBlockSize);
    taken &= dspWrite(lowByte(length));
    taken &= dspWrite(highByte(length));
    last = rate > 16000 ? input8HighSpeedAutoInitialise : input8AutoInitialise;
  }
  if (justBeforeStart) justBeforeStart();
  taken &= dspWrite(last);
  running_ = taken;
  if (!running_) stop();
  return running_ ? 0 : 1;
}

std::uint64_t ContinuousRecording::written() {
  const DmaPorts ports = portsOf(channel_);
  const bool terminalCount =
      (inPort(channel_.sixteenBit ? dmaStatus16 : dmaStatus8) & (1u << ports.select)) != 0;
  const std::uint16_t address = readAddress(ports);
  std::uint32_t inRing = address >= count_ ? address - count_ : 0;
  if (inRing >= 2 * half_) inRing = 2 * half_ - 1;
  // The terminal-count bit and the address are read one after the other: a
  // wrap between the two shows as the address going back before the bit.
  if (terminalCount) {
    if (owedWrap_)
      owedWrap_ = false;
    else
      ++wraps_;
  } else if (inRing < lastInRing_) {
    ++wraps_;
    owedWrap_ = true;
  }
  lastInRing_ = inRing;
  return wraps_ * (2 * half_) + inRing;
}

bool ContinuousRecording::waitUntilWritten(std::uint64_t samples, std::uint64_t& now) {
  const long budgetMs = 2 * static_cast<long>(half_) * 1000 / (rate_ ? rate_ : 1) + slackMs;
  long waitedMs = 0;
  for (;;) {
    now = written();
    if (now >= samples) return true;
    // Sleep until the half should be there; the 8-bit path samples a little
    // slower than asked, which the next poll makes up.
    const long ms = static_cast<long>(((samples - now) * 1000 + rate_ - 1) / (rate_ ? rate_ : 1));
    const long step = ms < 1 ? 1 : ms;
    if (waitedMs + step > budgetMs) return false;
    delayMs(static_cast<unsigned>(step));
    waitedMs += step;
  }
}

int ContinuousRecording::nextBlock() {
  if (!running_) return 1;
  const unsigned b = bytesPerSample(channel_);
  for (std::uint32_t filled = 0; filled < count_; filled += half_) {
    std::uint64_t now = 0;
    if (!waitUntilWritten(delivered_ + half_, now)) {
      stop();
      return 1;
    }
    if (now > delivered_ + 2 * half_) {
      // The card has begun to write this half again: samples are lost.
      // Start afresh, so that the blocks from now on have no gap again.
      stop();
      if (start(count_, rate_) != 0) return 1;
      return nextBlock() == 0 ? 2 : 1;
    }
    const std::uint64_t slot = (delivered_ / half_) % 2;
    std::memcpy(sampleBuffer + filled * b, sampleBuffer + (count_ + slot * half_) * b,
                std::size_t{half_} * b);
    delivered_ += half_;
    // The DSP raised its interrupt for the half: acknowledge it.
    inPort(channel_.sixteenBit
               ? static_cast<std::uint16_t>(soundCard.basePort + acknowledge16Offset)
               : soundCard.dspReadStatusPort);
  }
  return 0;
}

void ContinuousRecording::stop() {
  if (onItsPath(channel_)) maskChannel(portsOf(channel_));
  resetDsp();
  running_ = false;
}
