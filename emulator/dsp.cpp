/*
 * Interprets the bytes a program writes to the DSP and starts or stops recordings through the
 * host. write collects a command and its parameters, execute runs it once it is complete, and
 * answers wait in queue_ until readData takes them. Rate and block size are stored between
 * commands and copied into the request when an input starts, so they must be set before it. Time
 * comes in from the caller, and the reset answer is queued only when a read finds it due.
 */
#include "emulator/dsp.h"

#include <algorithm>

namespace {

constexpr std::uint8_t resetAnswer = 0xAA;
constexpr std::uint8_t bitSet = 0xFF, bitClear = 0x7F;

// 16-bit rates the DSP accepts, as on the real chip.
constexpr std::uint64_t lowestRate = 5000, highestRate = 45000;

}  // namespace

void Dsp::writeReset(std::uint8_t value, std::uint64_t now) {
  if (value & 1) {
    // Repeated writes of 1 keep the first moment, so the hold is measured from the start of the
    // reset.
    if (!inReset_) resetSince_ = now;
    inReset_ = true;
    return;
  }
  if (!inReset_) return;
  inReset_ = false;
  // The reset takes effect on release: after 2 microseconds nothing is cleared, after 3 all the
  // steps below run.
  if (now - resetSince_ < dspResetHoldMicroseconds) return;  // too short: no reset
  host_.stopInput();
  queue_.clear();
  command_ = -1;
  params_.clear();
  blockSize_ = 0x800;
  speakerOn_ = false;
  irq8_ = irq16_ = false;
  answerPending_ = true;
  answerAt_ = now + dspResetAnswerMicroseconds;
}

void Dsp::deliverResetAnswer(std::uint64_t now) {
  if (answerPending_ && now >= answerAt_) {
    answerPending_ = false;
    queue_.push_back(resetAnswer);
  }
}

std::uint8_t Dsp::readData(std::uint64_t now) {
  deliverResetAnswer(now);
  if (!queue_.empty()) {
    lastData_ = queue_.front();
    queue_.pop_front();
  }
  // With the queue empty, the last byte taken is returned again.
  return lastData_;
}

std::uint8_t Dsp::readWriteStatus() const {
  return inReset_ ? bitSet : bitClear;
}

std::uint8_t Dsp::readStatus(std::uint64_t now) {
  deliverResetAnswer(now);
  irq8_ = false;
  return queue_.empty() ? bitClear : bitSet;
}

// Commands of later DSP versions are unknown to earlier ones: they take no
// parameters and do nothing, so the bytes after them are read as commands.
bool Dsp::supports(std::uint8_t c) const {
  if (c == 0x48 || c == 0x2C) return atLeast(2, 0);
  if (c == 0x98 || c == 0x99) return atLeast(2, 1);
  if (c == 0x41 || c == 0x42 || c == 0xF3 || (c & 0xF0) == 0xB0 || (c & 0xF0) == 0xC0)
    return atLeast(4, 0);
  return true;
}

int Dsp::parameterCount(std::uint8_t c) const {
  if (!supports(c)) return 0;
  if (c == 0x10 || c == 0x40 || c == 0xE0 || c == 0xE4) return 1;
  if (c == 0x14 || c == 0x24 || c == 0x48 || c == 0x41 || c == 0x42) return 2;
  if ((c & 0xF0) == 0xB0 || (c & 0xF0) == 0xC0) return 3;
  return 0;
}

void Dsp::write(std::uint8_t value) {
  if (inReset_) return;
  if (command_ < 0) {
    command_ = value;
    params_.clear();
  } else {
    params_.push_back(value);
  }
  // This also runs right after the command byte, so a command without parameters executes at once,
  // while 0x40 waits for one more byte.
  if (static_cast<int>(params_.size()) < parameterCount(static_cast<std::uint8_t>(command_)))
    return;
  if (supports(static_cast<std::uint8_t>(command_))) execute();
  command_ = -1;
}

void Dsp::startInput(std::uint32_t samples, bool sixteenBit, std::uint8_t mode, bool autoInit) {
  InputRequest r;
  r.rateNumerator = rateNumerator_;
  r.rateDenominator = rateDenominator_;
  r.samples = samples;
  r.sixteenBit = sixteenBit;
  r.isSigned = (mode & 0x10) != 0;
  r.stereo = (mode & 0x20) != 0;
  r.autoInitialise = autoInit;
  host_.startInput(r);
}

void Dsp::execute() {
  std::uint8_t c = static_cast<std::uint8_t>(command_);
  switch (c) {
    case 0x20:
      queue_.push_back(host_.directSample());
      return;
    case 0x24:
      return startInput(lengthParameter(0), false, 0, false);
    case 0x2C:
      return startInput(blockSize_, false, 0, true);
    case 0x40:
      rateNumerator_ = 1000000;
      // A parameter of 0xA5 (165) gives 1000000 / 91, about 10989 Hz. The denominator stays within
      // 1..256, so it is never zero.
      rateDenominator_ = 256u - params_[0];
      return;
    case 0x41:
    case 0x42:
      // The rate comes high byte first, unlike the lengths: 0xAC, 0x44 is 44100 Hz.
      rateNumerator_ =
          std::clamp<std::uint64_t>((params_[0] << 8) | params_[1], lowestRate, highestRate);
      rateDenominator_ = 1;
      return;
    case 0x48:
      // Lengths come low byte first and one less than the count: 0xFF, 0x07 gives 2048.
      blockSize_ = lengthParameter(0);
      return;
    case 0x98:
    case 0x99:
      return startInput(blockSize_, false, 0, c == 0x98);
    case 0xD1:
      speakerOn_ = true;
      return;
    case 0xD3:
      speakerOn_ = false;
      return;
    case 0xD8:
      queue_.push_back(speakerOn_ ? 0xFF : 0x00);
      return;
    case 0xD9:
    case 0xDA:
      host_.endAutoInitialise();
      return;
    case 0xE0:
      queue_.push_back(static_cast<std::uint8_t>(~params_[0]));
      return;
    case 0xE1:
      queue_.push_back(static_cast<std::uint8_t>(major_));
      queue_.push_back(static_cast<std::uint8_t>(minor_));
      return;
    case 0xE4:
      testRegister_ = params_[0];
      return;
    case 0xE8:
      queue_.push_back(testRegister_);
      return;
    case 0xF2:
      irq8_ = true;
      return;
    case 0xF3:
      irq16_ = true;
      return;
    default:
      break;
  }
  // The 16-bit (0xBx) and 8-bit (0xCx) commands of DSP 4: bit 3 input,
  // bit 2 auto-initialise; the first parameter is the mode byte.
  bool generic = (c & 0xF0) == 0xB0 || (c & 0xF0) == 0xC0;
  // 0xBE with 0x10, 0xFF, 0x03 starts a signed mono 16-bit auto-initialised input of 1024 samples
  // a block.
  if (generic && (c & 0x08)) startInput(lengthParameter(1), (c & 0xF0) == 0xB0, params_[0], c & 4);
  // Everything else (output, pause, direct output) changes nothing we model.
}
