#pragma once
// The card's digital signal processor as the programs see it through its
// ports: the reset handshake, the command/data byte stream, the byte queue
// it answers with, and the input commands that start a recording.
#include <cstdint>
#include <deque>
#include <vector>

// The DSP's commands: the first byte written to it, its parameters after.
enum class DspCommand : std::uint8_t {
  directOutput8 = 0x10,         // one sample
  singleCycleOutput8 = 0x14,    // length - 1, low byte first
  directInput8 = 0x20,          // answers one sample
  singleCycleInput8 = 0x24,     // length - 1
  autoInitialiseInput8 = 0x2C,  // in blocks of the block size
  setTimeConstant = 0x40,       // rate 1000000 / (256 - time constant) Hz
  setOutputRate = 0x41,         // Hz, high byte first
  setInputRate = 0x42,          // Hz, high byte first
  setBlockSize = 0x48,          // length - 1
  highSpeedAutoInitialiseInput8 = 0x98,
  highSpeedSingleCycleInput8 = 0x99,
  speakerOn = 0xD1,
  speakerOff = 0xD3,
  speakerStatus = 0xD8,  // answers 0xFF when on
  exitAutoInitialise16 = 0xD9,
  exitAutoInitialise8 = 0xDA,
  identify = 0xE0,  // answers its parameter inverted
  version = 0xE1,   // answers major, then minor
  writeTestRegister = 0xE4,
  readTestRegister = 0xE8,
  requestInterrupt8 = 0xF2,
  requestInterrupt16 = 0xF3,
};

// DSP 4's transfer commands are two families, 0xBx (16-bit) and 0xCx
// (8-bit), whose low bits say what to do; their first parameter is the
// mode byte, then length - 1.
enum DspTransferBits : std::uint8_t {
  dspTransferFamily = 0xF0,
  dspTransfer16 = 0xB0,
  dspTransfer8 = 0xC0,
  dspTransferInput = 0x08,
  dspTransferAutoInitialise = 0x04,
};
enum DspModeBits : std::uint8_t { dspModeSigned = 0x10, dspModeStereo = 0x20 };

// What an input command asks for.
struct InputRequest {
  std::uint64_t rateNumerator = 0;  // sampling rate = numerator / denominator Hz
  std::uint64_t rateDenominator = 1;
  std::uint32_t samples = 0;  // per block
  bool sixteenBit = false;
  bool isSigned = false;
  bool stereo = false;
  bool autoInitialise = false;
  double rateHz() const { return static_cast<double>(rateNumerator) / rateDenominator; }
};

class DspHost {
 public:
  virtual ~DspHost() = default;
  virtual void startInput(const InputRequest& request) = 0;
  virtual void stopInput() = 0;
  // Ends an auto-initialised input after its current block.
  virtual void endAutoInitialise() = 0;
  // One 8-bit sample from the converter now (direct input).
  virtual std::uint8_t directSample() = 0;
};

class Dsp {
 public:
  Dsp(int major, int minor, DspHost& host) : major_(major), minor_(minor), host_(host) {}

  void writeReset(std::uint8_t value, std::uint64_t now);
  std::uint8_t readData(std::uint64_t now);
  std::uint8_t readWriteStatus() const;        // bit 7 set: busy
  std::uint8_t readStatus(std::uint64_t now);  // bit 7 set: a byte waits
  void write(std::uint8_t value);

  // Interrupt requests raised at the end of a block, acknowledged by reading
  // the status port (8-bit) or base + 0x0F (16-bit).
  void raiseInterrupt(bool sixteenBit) { (sixteenBit ? irq16_ : irq8_) = true; }
  void acknowledge16() { irq16_ = false; }
  std::uint8_t pendingInterrupts() const { return (irq8_ ? 1 : 0) | (irq16_ ? 2 : 0); }

 private:
  bool atLeast(int major, int minor) const {
    return major_ > major || (major_ == major && minor_ >= minor);
  }
  void deliverResetAnswer(std::uint64_t now);
  bool supports(std::uint8_t command) const;
  int parameterCount(std::uint8_t command) const;
  // Whether command is one of DSP 4's transfer families.
  static bool isTransferFamily(std::uint8_t command) {
    const auto family = command & dspTransferFamily;
    return family == dspTransfer16 || family == dspTransfer8;
  }
  void execute();
  void startInput(std::uint32_t samples, bool sixteenBit, std::uint8_t mode, bool autoInit);
  std::uint32_t lengthParameter(std::size_t first) const {
    return (params_[first] | (params_[first + 1] << 8)) + 1u;
  }

  int major_, minor_;
  DspHost& host_;
  bool inReset_ = false;
  std::uint64_t resetSince_ = 0;
  bool answerPending_ = false;
  std::uint64_t answerAt_ = 0;
  std::deque<std::uint8_t> queue_;
  std::uint8_t lastData_ = 0;
  int command_ = -1;  // waiting for parameters of this command
  std::vector<std::uint8_t> params_;
  std::uint64_t rateNumerator_ = 1000000, rateDenominator_ = 256 - 0xA5;
  std::uint32_t blockSize_ = 0x800;
  std::uint8_t testRegister_ = 0;
  bool speakerOn_ = false;
  bool irq8_ = false, irq16_ = false;
};

// A reset must be held this long; the DSP answers 0xAA this long after it.
constexpr std::uint64_t dspResetHoldMicroseconds = 3;
constexpr std::uint64_t dspResetAnswerMicroseconds = 20;
