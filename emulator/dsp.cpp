/*
 * Gathers the bytes a program writes into a command with its parameters and carries it out as soon
 * as the last one arrives. Answers wait in one queue that data reads empty, while input commands
 * become requests to the host, built from the rate and block size left by earlier commands. There
 * is no timer: the caller passes the time in microseconds, and a due reset answer joins the queue
 * at the next data or status read.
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
    // Repeated writes with bit 0 set keep the first time, so the whole hold is measured.
    if (!inReset_) resetSince_ = now;
    inReset_ = true;
    return;
  }
  if (!inReset_) return;
  inReset_ = false;
  // Held from 100 to 102 is 2, under 3, and leaves the queue and a half-gathered command as they
  // were; release at 103 resets and answers from 123 on.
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
  // An empty queue repeats the last byte read, 0 at first.
  return lastData_;
}

std::uint8_t Dsp::readWriteStatus() const {
  // Commands finish inside write, so only a held reset shows as busy.
  return inReset_ ? bitSet : bitClear;
}

std::uint8_t Dsp::readStatus(std::uint64_t now) {
  deliverResetAnswer(now);
  // The read itself acknowledges the 8-bit interrupt; the 16-bit one stays.
  irq8_ = false;
  return queue_.empty() ? bitClear : bitSet;
}

// Commands of later DSP versions are unknown to earlier ones: they take no
// parameters and do nothing, so the bytes after them are read as commands.
bool Dsp::supports(std::uint8_t c) const {
  using enum DspCommand;
  // Bytes without an enumerator reach default; unknown ones count as supported but take no
  // parameters and do nothing in execute.
  switch (static_cast<DspCommand>(c)) {
    case setBlockSize:
    case autoInitialiseInput8:
      return atLeast(2, 0);
    case highSpeedAutoInitialiseInput8:
    case highSpeedSingleCycleInput8:
      return atLeast(2, 1);
    case setOutputRate:
    case setInputRate:
    case requestInterrupt16:
      return atLeast(4, 0);
    default:
      return isTransferFamily(c) ? atLeast(4, 0) : true;
  }
}

int Dsp::parameterCount(std::uint8_t c) const {
  if (!supports(c)) return 0;
  using enum DspCommand;
  switch (static_cast<DspCommand>(c)) {
    case directOutput8:
    case setTimeConstant:
    case identify:
    case writeTestRegister:
      return 1;
    case singleCycleOutput8:
    case singleCycleInput8:
    case setBlockSize:
    case setOutputRate:
    case setInputRate:
      return 2;
    default:
      return isTransferFamily(c) ? 3 : 0;
  }
}

void Dsp::write(std::uint8_t value) {
  if (inReset_) return;
  if (command_ < 0) {
    command_ = value;
    params_.clear();
  } else {
    params_.push_back(value);
  }
  // An unsupported command needs 0 parameters, so it is dropped on its own byte.
  if (static_cast<int>(params_.size()) < parameterCount(static_cast<std::uint8_t>(command_)))
    return;
  if (supports(static_cast<std::uint8_t>(command_))) execute();
  command_ = -1;
}

void Dsp::startInput(std::uint32_t samples, bool sixteenBit, std::uint8_t mode, bool autoInit) {
  InputRequest r;
  // The rate is copied here, so later rate commands do not alter this request.
  r.rateNumerator = rateNumerator_;
  r.rateDenominator = rateDenominator_;
  r.samples = samples;
  r.sixteenBit = sixteenBit;
  r.isSigned = (mode & dspModeSigned) != 0;
  r.stereo = (mode & dspModeStereo) != 0;
  r.autoInitialise = autoInit;
  host_.startInput(r);
}

void Dsp::execute() {
  const auto c = static_cast<std::uint8_t>(command_);
  using enum DspCommand;
  switch (const auto command = static_cast<DspCommand>(c)) {
    case directInput8:
      queue_.push_back(host_.directSample());
      return;
    case singleCycleInput8:
      return startInput(lengthParameter(0), false, 0, false);
    case autoInitialiseInput8:
      return startInput(blockSize_, false, 0, true);
    case setTimeConstant:
      rateNumerator_ = 1000000;
      // The byte is at most 255, so the divisor is never 0: 0xA5 gives 256 - 165 = 91, about 10989
      // Hz.
      rateDenominator_ = 256u - params_[0];
      return;
    case setOutputRate:
    case setInputRate:
      // 0xAC, 0x44 make 44100; 0xFF, 0xFF are cut to 45000.
      rateNumerator_ =
          std::clamp<std::uint64_t>((params_[0] << 8) | params_[1], lowestRate, highestRate);
      rateDenominator_ = 1;
      return;
    case setBlockSize:
      blockSize_ = lengthParameter(0);
      return;
    case highSpeedAutoInitialiseInput8:
    case highSpeedSingleCycleInput8:
      // These take no length of their own and use the block size.
      return startInput(blockSize_, false, 0, command == highSpeedAutoInitialiseInput8);
    case speakerOn:
      speakerOn_ = true;
      return;
    case speakerOff:
      speakerOn_ = false;
      return;
    case speakerStatus:
      queue_.push_back(speakerOn_ ? 0xFF : 0x00);
      return;
    case exitAutoInitialise16:
    case exitAutoInitialise8:
      host_.endAutoInitialise();
      return;
    case identify:
      queue_.push_back(static_cast<std::uint8_t>(~params_[0]));
      return;
    case version:
      queue_.push_back(static_cast<std::uint8_t>(major_));
      queue_.push_back(static_cast<std::uint8_t>(minor_));
      return;
    case writeTestRegister:
      testRegister_ = params_[0];
      return;
    case readTestRegister:
      queue_.push_back(testRegister_);
      return;
    case requestInterrupt8:
      irq8_ = true;
      return;
    case requestInterrupt16:
      irq16_ = true;
      return;
    // 0xBE has the input and auto-initialise bits in the 16-bit family; its length starts at
    // parameter 1, after the mode byte.
    default:
      break;
  }
  // The transfer families of DSP 4: their input commands start a recording.
  if (isTransferFamily(c) && (c & dspTransferInput))
    startInput(lengthParameter(1), (c & dspTransferFamily) == dspTransfer16, params_[0],
               (c & dspTransferAutoInitialise) != 0);
  // Everything else (output, pause, direct output) changes nothing we model.
}
