#pragma once
// What the emulated PC lets the host hear: steady tones (the FM tone at the
// card's line output, the PC speaker) played through an SDL2 output device.
// The device is opened only when a tone sounds and opening is allowed (real
// clock); when no device can be opened the tones are simply not heard.
#include <SDL2/SDL.h>

#include <vector>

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
  void play(const std::vector<HostTone>& tones, bool mayOpen);
  void close();
  bool isOpen() const { return device_ != 0; }

 private:
  static void fill(void* self, Uint8* stream, int length);
  bool open();

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  bool openFailed_ = false;
  std::vector<HostTone> tones_;
  std::vector<double> phases_;  // cycles, per tone
};
