#pragma once
// The configured sound card: it answers only at its own ports (DSP at base
// + 6/0xA/0xC/0xE, 16-bit acknowledge at base + 0xF, mixer at base + 4/5,
// FM at 0x388/0x389) and drives only its own DMA channels. A recording
// produces its samples when someone looks (a DMA register, memory, the
// DSP): sample k is taken at the moment k / rate after the input command and
// handed to the DMA controller one period later.
#include <cstdint>
#include <memory>

#include "emulator/card_description.h"
#include "emulator/clock.h"
#include "emulator/dma.h"
#include "emulator/dsp.h"
#include "emulator/jacks.h"
#include "emulator/mixer.h"
#include "emulator/opl.h"

class Card : public DspHost {
 public:
  Card(const CardDescription& description, IsaDma& dma, EmulatedClock& clock);
  void plugIn(std::unique_ptr<SignalSource> line, std::unique_ptr<SignalSource> mic);
  // Lets go of host devices behind the jacks.
  void switchOff() {
    line_->switchOff();
    mic_->switchOff();
  }

  bool answers(std::uint16_t port) const;
  std::uint8_t in(std::uint16_t port);
  void out(std::uint16_t port, std::uint8_t value);
  // Whether a write there can change what the card sounds (FM data, mixer data).
  bool shapesSound(std::uint16_t port) const;

  // Produces the samples that are due by now.
  void catchUp() { catchUpTo(clock_.now()); }
  // catchUp at a moment already read from the clock. Most port accesses
  // come before the next sample is due: one comparison tells them.
  void catchUpTo(std::uint64_t now) {
    if (recording_.active && now >= nextSampleMoment_) produceDue(now);
  }
  // When the recording on channel will have brought the channel to terminal
  // count; false when it will not (no recording there, masked, too short).
  bool terminalCountMoment(int channel, std::uint64_t& moment) const;
  // The same question without the moment: whether the recording feeds
  // channel and will bring it to terminal count.
  bool reachesTerminalCount(int channel) const {
    const Recording& r = recording_;
    if (!r.active || channel != r.channel || dma_.masked(channel)) return false;
    return r.samplesTotal - r.samplesDone >= samplesToTerminalCount();
  }
  // Counts a read of a count register at now; the number read during this
  // recording.
  unsigned countPolls() const { return countPolls_; }
  void noteCountPoll(std::uint64_t now) {
    if (countPolls_++ == 0) firstCountPoll_ = now;
    lastCountPoll_ = now;
  }
  // Whether the two polls so far came interval microseconds apart, on a
  // single transfer (an auto-initialised one is read for its position).
  bool spinsOnCount(std::uint64_t interval) const {
    return !recording_.request.autoInitialise && countPolls_ == 2 &&
           lastCountPoll_ - firstCountPoll_ == interval;
  }
  // catchUp at every moment up to until that has a sample due, as reads at
  // every microsecond would; at once where the jacks render alike in any
  // pieces.
  void catchUpStepwise(std::uint64_t until) {
    if (line_->alikeInAnyPieces() && (mic_->silent() || mic_->alikeInAnyPieces()))
      return catchUpTo(until);
    while (recording_.active && nextSampleMoment_ <= until) catchUpTo(nextSampleMoment_);
  }

  const Opl& opl() const { return opl_; }
  const Mixer& mixer() const { return mixer_; }
  // Volts at the line output (the FM tone through the output mixer) for n
  // moments from start on, rate per second.
  void renderLineOutput(double start, double rate, std::size_t n, double* volts) const;

  // DspHost
  void startInput(const InputRequest& request) override;
  void stopInput() override { recording_.active = false; }
  void endAutoInitialise() override;
  std::uint8_t directSample() override;

 private:
  struct Recording {
    bool active = false;
    InputRequest request;
    std::uint64_t start = 0;        // µs
    std::uint64_t samplesDone = 0;  // samples handed to the DMA controller
    std::uint64_t samplesTotal = 0;
    int channel = 0;
    int unitsPerSample = 1;  // 2: 16-bit samples over a byte channel
  };
  int channelCount() const { return recording_.request.stereo ? 2 : 1; }
  std::uint64_t samplesDueAt(std::uint64_t now) const;
  // The moment the given number of frames has been sampled (rounded up to
  // the microsecond).
  std::uint64_t frameMoment(std::uint64_t frames) const;
  std::uint64_t samplesToTerminalCount() const {
    // Without a division: it is asked at every poll of the count register.
    const std::uint64_t units = dma_.remaining(recording_.channel);
    return recording_.unitsPerSample == 2 ? (units + 1) / 2 : units;
  }
  void produceDue(std::uint64_t now);
  void produce(std::uint64_t upTo);
  // Points lineAt_ at the line jack's frames of at (in lineVolts_ unless
  // the source holds them) and fills micVolts_ with the microphone's.
  void renderInput(const SampleMoments& at, std::size_t frames);
  // From a jack's volts to a fraction of the converter's full scale, through
  // the mixer as it is set now.
  struct InputScales {
    double line, mic;
  };
  // Kept until the mixer is written again.
  const InputScales& inputScales();
  // The converter's input at a rendered frame, of its full scale.
  double converterInput(const InputScales& scales, std::size_t frame) const;
  void deliver(const InputScales& scales, std::uint64_t firstFrame, std::uint64_t end);

  CardDescription description_;
  IsaDma& dma_;
  EmulatedClock& clock_;
  Dsp dsp_;
  Mixer mixer_;
  Opl opl_;
  std::unique_ptr<SignalSource> line_, mic_;
  Recording recording_;
  unsigned countPolls_ = 0;
  std::uint64_t firstCountPoll_ = 0, lastCountPoll_ = 0;
  // No sample of the recording is due before this moment.
  std::uint64_t nextSampleMoment_ = 0;
  std::vector<double> lineVolts_, micVolts_;
  const double* lineAt_ = nullptr;    // the rendered line frames
  bool micSilent_ = false;            // micVolts_ left unrendered: all 0
  std::vector<std::uint16_t> units_;  // what one delivery hands to the DMA controller
  InputScales scales_{};
  bool scalesValid_ = false;
};
