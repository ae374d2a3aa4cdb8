/*
 * Puts the card's ports in front of its mixer, DSP and FM chip, and turns the voltages at the line
 * and microphone jacks into recorded samples for the DMA controller. No timer drives a recording:
 * the samples due follow from the emulated clock, and port accesses catch up to the present before
 * they reach a chip. produceDue asks samplesDueAt for the count, produce renders the frames in
 * chunks, and deliver converts them, transfers them and raises the interrupt. samplesDone carries
 * the progress from one catch-up to the next.
 */
#include "emulator/card.h"

#include <algorithm>

#include "emulator/converter.h"
#include "emulator/input_levels.h"
#include "emulator/signal_generators.h"

namespace {

// Offsets from the card's base port: with a base of 0x220 the DSP's reset is at 0x226.
enum Offset : std::uint16_t {
  mixerIndex = 0x4,
  mixerData = 0x5,
  reset = 0x6,
  readData = 0xA,
  writeData = 0xC,
  readStatus = 0xE,
  acknowledge16 = 0xF,
};
// Absolute addresses, answered whatever the base port is.
constexpr std::uint16_t oplIndexPort = 0x388, oplDataPort = 0x389;
// The most frames rendered in one pass, which bounds the buffers however long the catch-up is.
constexpr std::size_t renderChunk = 4096;

}  // namespace

Card::Card(const CardDescription& description, IsaDma& dma, EmulatedClock& clock)
    : description_(description),
      dma_(dma),
      clock_(clock),
      dsp_(description.dspMajor, description.dspMinor, *this),
      mixer_(description),
      line_(makeSilence()),
      mic_(makeSilence()) {}

// Takes ownership of both sources. Neither may be null, as startInput and renderInput use them
// unchecked; an empty jack is a silent source, as in the constructor.
void Card::plugIn(std::unique_ptr<SignalSource> line, std::unique_ptr<SignalSource> mic) {
  line_ = std::move(line);
  mic_ = std::move(mic);
}

bool Card::answers(std::uint16_t port) const {
  if (port == oplIndexPort || port == oplDataPort) return true;
  if (port < description_.basePort) return false;
  switch (port - description_.basePort) {
    case reset:
    case readData:
    case writeData:
    case readStatus:
      return true;
    case mixerIndex:
    case mixerData:
      return mixer_.chip() != MixerChip::none;
    case acknowledge16:
      return description_.dspMajor >= 4;
    default:
      return false;
  }
}

// Selecting an FM register changes nothing audible, so only the data ports count; the mixer's is
// among them because the FM output gain is set there.
bool Card::shapesSound(std::uint16_t port) const {
  return port == oplDataPort ||
         (mixer_.chip() != MixerChip::none && port == description_.basePort + mixerData);
}

std::uint8_t Card::in(std::uint16_t port) {
  const std::uint64_t now = clock_.now();
  catchUpTo(now);
  if (port == oplIndexPort) return opl_.readStatus();
  if (port == oplDataPort) return 0xFF;
  switch (port - description_.basePort) {
    case mixerIndex:
      return mixer_.selected();
    case mixerData:
      // The DSP keeps the pending interrupts, so this one mixer register is answered from there.
      if (mixer_.chip() == MixerChip::ct1745 && mixer_.selected() == ct1745InterruptStatus)
        return dsp_.pendingInterrupts();
      return mixer_.read();
    case readData:
      return dsp_.readData(now);
    case writeData:
      return dsp_.readWriteStatus();
    case readStatus:
      return dsp_.readStatus(now);
    case acknowledge16:
      dsp_.acknowledge16();
      return 0xFF;
    default:
      return 0xFF;
  }
}

void Card::out(std::uint16_t port, std::uint8_t value) {
  const std::uint64_t now = clock_.now();
  catchUpTo(now);
  if (port == oplIndexPort) return opl_.selectRegister(value);
  if (port == oplDataPort) return opl_.write(value, now / 1e6);
  switch (port - description_.basePort) {
    case mixerIndex:
      return mixer_.selectRegister(value);
    case mixerData:
      // The gains may change with this write. The catch-up above has to come first, so that
      // samples already due are converted with the old ones.
      scalesValid_ = false;
      return mixer_.write(value);
    case reset:
      return dsp_.writeReset(value, now);
    case writeData:
      return dsp_.write(value);
    default:
      return;
  }
}

void Card::startInput(const InputRequest& request) {
  Recording r;
  r.active = true;
  r.request = request;
  r.start = clock_.now();
  // An auto-initialise recording has no end until endAutoInitialise sets one.
  r.samplesTotal = request.autoInitialise ? UINT64_MAX : request.samples;
  r.channel = description_.dma8;
  if (request.sixteenBit) {
    if (description_.dma16 >= 0)
      r.channel = description_.dma16;
    else
      r.unitsPerSample = 2;  // no word channel: the card sends 16-bit samples bytewise
  }
  recording_ = r;
  // Nothing is due at the start itself; the first produceDue moves this on to the end of the first
  // frame.
  nextSampleMoment_ = r.start;
  countPolls_ = 0;
  line_->beginRecording(request.rateHz());
  mic_->beginRecording(request.rateHz());
}

void Card::endAutoInitialise() {
  Recording& r = recording_;
  if (!r.active || !r.request.autoInitialise || r.request.samples == 0) return;
  std::uint64_t block = r.request.samples;
  // Ends the recording with the block in progress: with blocks of 2048 and 5000 samples done, the
  // total becomes 6144. Exactly on a boundary, at 4096, one more whole block follows, also up to
  // 6144.
  r.samplesTotal = (r.samplesDone / block + 1) * block;
}

// (now - start) * rate fits 64 bits for a recording shorter than some
// hundred thousand years at any rate the DSP can be set to; the wide
// product is the fallback.
std::uint64_t Card::samplesDueAt(std::uint64_t now) const {
  const Recording& r = recording_;
  if (!r.active || now <= r.start) return r.samplesDone;
  const std::uint64_t elapsed = now - r.start;
  const std::uint64_t perSecond = 1000000ull * r.request.rateDenominator;
  std::uint64_t frames;
  // Tested by division, since the product itself could wrap. With a rate of 1000000/45, 1000 µs
  // give 22 whole frames; the started one is not due yet.
  if (elapsed <= UINT64_MAX / r.request.rateNumerator)
    frames = elapsed * r.request.rateNumerator / perSecond;
  else
    frames = static_cast<std::uint64_t>(static_cast<unsigned __int128>(elapsed) *
                                        r.request.rateNumerator / perSecond);
  // Capped before the multiplication, which could overflow for two channels.
  const std::uint64_t samples = frames > UINT64_MAX / 2 ? UINT64_MAX : frames * channelCount();
  return std::min(samples, r.samplesTotal);
}

// In 64 bits while the product fits (days of recording), as the moment
// of the next sample is asked after every delivery.
std::uint64_t Card::frameMoment(std::uint64_t frames) const {
  // Rounded up, so that samplesDueAt counts the frame at exactly this moment and not before: at
  // 44100 Hz the first frame ends after 22.7 µs, which gives 23, and 22 µs still yield no frame.
  const Recording& r = recording_;
  const std::uint64_t perSecond = 1000000ull * r.request.rateDenominator;
  const std::uint64_t numerator = r.request.rateNumerator;
  if (frames <= (UINT64_MAX - numerator) / perSecond)
    return r.start + (frames * perSecond + numerator - 1) / numerator;
  unsigned __int128 scaled = static_cast<unsigned __int128>(frames) * perSecond;
  return r.start + static_cast<std::uint64_t>((scaled + numerator - 1) / numerator);
}

void Card::produceDue(std::uint64_t now) {
  produce(samplesDueAt(now));
  if (recording_.active)
    nextSampleMoment_ = frameMoment(recording_.samplesDone / channelCount() + 1);
}

const Card::InputScales& Card::inputScales() {
  // Gain over full-scale volts, so that one multiplication takes a jack's voltage to the
  // converter's range. Kept until the next write to the mixer's data port.
  if (!scalesValid_)
    scales_ = {mixer_.lineGain() / lineFullScaleVolts, mixer_.micGain() / micFullScaleVolts};
  scalesValid_ = true;
  return scales_;
}

double Card::converterInput(const InputScales& scales, std::size_t frame) const {
  // frame counts from the start of the last renderInput, which must have run before. With a silent
  // microphone micVolts_ may hold old values and is not read.
  const double mic = micSilent_ ? 0.0 : micVolts_[frame];
  return lineAt_[frame] * scales.line + mic * scales.mic;
}

void Card::renderInput(const SampleMoments& at, std::size_t frames) {
  // Grown only: the recording alternates single frames with whole blocks.
  if (lineVolts_.size() < frames) lineVolts_.resize(frames);
  if (micVolts_.size() < frames) micVolts_.resize(frames);
  // A source may lend its own samples instead of having them copied. The pointer is set anew on
  // each call, after the resizing above, which can move the buffer.
  lineAt_ = line_->heldVolts(at, frames);
  if (lineAt_ == nullptr) {
    line_->render(at, frames, lineVolts_.data());
    lineAt_ = lineVolts_.data();
  }
  // An empty microphone jack (the usual case) adds 0 V: not rendered.
  micSilent_ = mic_->silent();
  if (!micSilent_) mic_->render(at, frames, micVolts_.data());
}

// upTo is a count of samples from the start of the recording, not of frames. In stereo, with 10
// samples done and upTo 25, frames 5 to 12 are rendered and deliver stops at sample 25, halfway
// through the last frame.
void Card::produce(std::uint64_t upTo) {
  Recording& r = recording_;
  if (!r.active || r.samplesDone >= upTo) return;  // most port accesses: nothing due yet
  const int channels = channelCount();
  const SampleMoments moments{r.start, {r.request.rateNumerator, r.request.rateDenominator}};
  const InputScales scales = inputScales();
  while (r.active && r.samplesDone < upTo) {
    std::uint64_t firstFrame = r.samplesDone / channels;
    std::uint64_t lastFrame = (upTo - 1) / channels;
    std::size_t frames =
        static_cast<std::size_t>(std::min<std::uint64_t>(lastFrame - firstFrame + 1, renderChunk));
    renderInput(moments.after(firstFrame), frames);
    std::uint64_t end = std::min(upTo, (firstFrame + frames) * channels);
    deliver(scales, firstFrame, end);
    if (r.samplesDone >= r.samplesTotal) r.active = false;
  }
}

// Converts the rendered frames for samples samplesDone .. end - 1, hands
// them to the DMA controller in order and raises the interrupt when a block
// of the request is complete.
void Card::deliver(const InputScales& scales, std::uint64_t firstFrame, std::uint64_t end) {
  Recording& r = recording_;
  const std::size_t count = static_cast<std::size_t>(end - r.samplesDone);
  // Turns a sample number into its frame: in stereo samples 24 and 25 both belong to frame 12 and
  // get the same voltage.
  const int frameShift = channelCount() == 2 ? 1 : 0;
  const bool sixteenBit = r.request.sixteenBit, isSigned = r.request.isSigned;
  units_.resize(count * r.unitsPerSample);
  std::uint16_t* units = units_.data();
  if (r.unitsPerSample == 1 && frameShift == 0) {
    // The common case in a loop of its own, which the compiler can tighten.
    const double* line = lineAt_ + (r.samplesDone - firstFrame);
    const double* mic = micVolts_.data() + (r.samplesDone - firstFrame);
    if (micSilent_) {
      const double quiet = 0.0 * scales.mic;  // what the empty jack adds
      if (sixteenBit && isSigned) {
        convertSigned16(line, scales.line, quiet, count, units);
      } else {
        for (std::size_t i = 0; i < count; ++i)
          units[i] = convertSample(line[i] * scales.line + quiet, sixteenBit, isSigned);
      }
    } else {
      for (std::size_t i = 0; i < count; ++i)
        units[i] = convertSample(line[i] * scales.line + mic[i] * scales.mic, sixteenBit, isSigned);
    }
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t f = static_cast<std::size_t>(((r.samplesDone + i) >> frameShift) - firstFrame);
      std::uint16_t sample = convertSample(converterInput(scales, f), sixteenBit, isSigned);
      if (r.unitsPerSample == 2) {
        // Low byte first: 0x1234 goes out as 0x34, then 0x12.
        units[2 * i] = sample & 0xFF;
        units[2 * i + 1] = sample >> 8;
      } else {
        units[i] = sample;
      }
    }
  }
  dma_.transferMany(r.channel, units, units_.size());
  const std::uint64_t block = r.request.samples;
  // Compares the blocks completed before and after, so samplesDone may only move on afterwards.
  // With blocks of 1000, going from 900 to 1100 raises the interrupt. The data is transferred
  // before it, so a program that reacts finds the block in memory.
  if (block != 0 && end / block > r.samplesDone / block) dsp_.raiseInterrupt(sixteenBit);
  r.samplesDone = end;
}

bool Card::terminalCountMoment(int channel, std::uint64_t& moment) const {
  if (!reachesTerminalCount(channel)) return false;
  const Recording& r = recording_;
  // The number of the last sample, counted from 0, gives the frame that must be complete: with 100
  // done and 50 to go it is sample 149, so frame 150 in mono and 75 in stereo. When false is
  // returned moment is left as it was.
  std::uint64_t lastSample = r.samplesDone + samplesToTerminalCount() - 1;
  moment = frameMoment(lastSample / channelCount() + 1);
  return true;
}

std::uint8_t Card::directSample() {
  // One frame at the present moment, outside any recording's timing. It overwrites the render
  // buffers, which produce fills again for each chunk.
  renderInput({clock_.now()}, 1);
  return static_cast<std::uint8_t>(convertSample(converterInput(inputScales(), 0), false, false));
}

// Only the FM chip is rendered here, in volts. start is in seconds, the time base that out gives
// the chip's writes: at a rate of 44100, sample 441 is taken 0.01 s after start.
void Card::renderLineOutput(double start, double rate, std::size_t n, double* volts) const {
  const double gain = mixer_.fmOutputGain();
  for (std::size_t k = 0; k < n; ++k)
    volts[k] = oplFullLevelVolts * opl_.output(start + k / rate) * gain;
}
