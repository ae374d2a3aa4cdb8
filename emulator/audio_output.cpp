#include "emulator/audio_output.h"

#include <cmath>

#include "emulator/host_audio.h"
#include "emulator/opl.h"

bool AudioOutput::open() {
  if (openFailed_) return false;
  if (!startHostAudio()) {
    openFailed_ = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &AudioOutput::fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    stopHostAudio();
    openFailed_ = true;
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::play(const std::vector<HostTone>& tones, bool mayOpen) {
  bool wantsDevice = device_ == 0 && !tones.empty() && mayOpen;
  if (tones == tones_ && !wantsDevice) return;
  if (wantsDevice) open();
  if (device_ != 0) SDL_LockAudioDevice(device_);
  std::vector<double> phases(tones.size(), 0.0);
  for (std::size_t i = 0; i < tones.size() && i < tones_.size(); ++i) phases[i] = phases_[i];
  tones_ = tones;
  phases_ = phases;
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void AudioOutput::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  stopHostAudio();
  device_ = 0;
}

// Runs on SDL's audio thread, under the device lock.
void AudioOutput::fill(void* self, Uint8* stream, int length) {
  auto& out = *static_cast<AudioOutput*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  int channels = out.spec_.channels, frames = length / static_cast<int>(sizeof(float)) / channels;
  for (int f = 0; f < frames; ++f) {
    double v = 0;
    for (std::size_t i = 0; i < out.tones_.size(); ++i) {
      const HostTone& t = out.tones_[i];
      double phase = out.phases_[i];
      v += t.amplitude *
           (t.waveform == squareWave ? (phase < 0.5 ? 1.0 : -1.0) : oplWaveform(t.waveform, phase));
      phase += t.hz / out.spec_.freq;
      out.phases_[i] = phase - std::floor(phase);
    }
    float sample = static_cast<float>(std::fmax(-1.0, std::fmin(1.0, v)));
    for (int c = 0; c < channels; ++c) samples[f * channels + c] = sample;
  }
}
