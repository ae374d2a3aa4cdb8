#pragma once
// The host's audio input on a jack, through SDL2 capture: polled with
// SDL_DequeueAudio, converted to mono at the card's rate by an
// SDL_AudioStream. A recording gets the samples that arrive after its input
// command; what came before is dropped. Real mode waits (up to half a
// second) for samples still on their way; fast mode takes what is there and
// fills the rest with silence. The input's full scale is the jack's
// full-scale voltage.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "emulator/clock.h"
#include "emulator/jacks.h"

// What the capture device is asked for (SDL may give something else).
constexpr int liveCaptureRate = 44100;
constexpr SDL_AudioFormat liveCaptureFormat = AUDIO_S16SYS;
constexpr int liveCaptureChannels = 1;

class LiveInput : public SignalSource {
 public:
  // deviceName empty: the default capture device. nullptr and error set
  // when no device could be opened.
  static std::unique_ptr<LiveInput> open(const std::string& deviceName, double fullScaleVolts,
                                         EmulatedClock& clock, std::string& error);
  ~LiveInput() override;
  void beginRecording(double rate) override;
  void render(double start, double rate, std::size_t n, double* volts) override;
  void switchOff() override;

 private:
  LiveInput(SDL_AudioDeviceID device, const SDL_AudioSpec& spec, double fullScale,
            EmulatedClock& clock)
      : device_(device), spec_(spec), fullScale_(fullScale), clock_(clock) {}
  bool pullFromDevice();

  SDL_AudioDeviceID device_;
  SDL_AudioSpec spec_;
  double fullScale_;
  EmulatedClock& clock_;
  SDL_AudioStream* stream_ = nullptr;
  int streamRate_ = 0;
  // Kept between calls: render runs at every port access of a recording.
  std::vector<std::uint8_t> captured_ = std::vector<std::uint8_t>(16384);
  std::vector<float> converted_;
};

// How long real mode waits for samples that are late.
constexpr std::uint64_t liveLatencyAllowanceMicroseconds = 500000;
