#pragma once
// What the emulated PC lets the host hear: steady tones (the FM tone at the
// card's line output, the PC speaker) played through an SDL2 output device.
// The device is opened only when a tone sounds and opening is allowed (real
// clock); when no device can be opened the tones are simply not heard.
// A change of the tones is heard at the sample that belongs to its moment
// of emulated time, not at the next buffer the device asks for: a tone
// switched on and off 100 ms later sounds for 100 ms. The output runs a
// little behind the emulated time for that (two device buffers).
#include <cstdint>
#include <deque>
#include <vector>

#include "emulator/clock.h"

struct HostTone {
  double hz;
  double amplitude;  // 1.0 = the host's full scale
  int waveform;      // 0-3 the FM waveforms, squareWave for the speaker
  bool operator==(const HostTone&) const = default;
};
constexpr int squareWave = 4;

class AudioOutput {
 public:
  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput() { close(); }
  // The tones that sound from the clock's present moment on.
  void play(const std::vector<HostTone>& tones, bool mayOpen, EmulatedClock& clock);
  void close();
  bool isOpen() const { return device_ != 0; }

 private:
  // Tones that start sounding at a sample of the output.
  struct Change {
    std::uint64_t sample;
    std::vector<HostTone> tones;
  };
  static void fill(void* self, std::uint8_t* stream, int length);
  bool open();
  // The output's sample for a change at the moment now (microseconds).
  std::uint64_t sampleOf(std::uint64_t now) const;
  // The tones of a change from now on, each keeping the phase of the tone
  // it replaces so that a change does not click.
  void sound(const std::vector<HostTone>& tones);

  std::uint32_t device_ = 0;  // SDL's device, 0 while closed
  // As the device plays: samples a second, channels, samples a buffer.
  int rate_ = 0, channels_ = 0, bufferSamples_ = 0;
  bool openFailed_ = false;
  std::vector<HostTone> requested_;  // the tones of the latest change
  std::vector<HostTone> tones_;      // sounding at the sample being played
  std::vector<double> phases_;       // cycles, per tone
  std::deque<Change> pending_;
  std::uint64_t rendered_ = 0;  // samples given to the device
  std::uint64_t lastChangeSample_ = 0, lastChangeMoment_ = 0;
};
