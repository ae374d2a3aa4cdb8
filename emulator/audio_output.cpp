/*
 * Keeps steady tones sounding on an SDL output device, each change timed by the emulated clock
 * rather than by the device's buffers. play turns the moment of a change into an output sample and
 * queues it; fill, on SDL's thread, counts samples and takes the change from the queue when its
 * sample is reached. Both threads use the queue and the sample count, so play touches them under
 * the device lock. Without a device a change takes effect at once and nothing is queued.
 */
#include "emulator/audio_output.h"

#include <SDL2/SDL.h>

#include <algorithm>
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
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) {
    stopHostAudio();
    openFailed_ = true;
    return false;
  }
  rate_ = got.freq;
  channels_ = got.channels;
  bufferSamples_ = got.samples;
  // SDL opens the device paused, so rate_ and channels_, by which fill divides, are set before its
  // first call.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::play(const std::vector<HostTone>& tones, bool mayOpen, EmulatedClock& clock) {
  bool wantsDevice = device_ == 0 && !tones.empty() && mayOpen;
  // Unchanged tones still go on when the device is wanted: they may have been requested while
  // opening was not allowed.
  if (tones == requested_ && !wantsDevice) return;
  if (wantsDevice) open();
  if (device_ == 0) {
    requested_ = tones;
    return sound(tones);
  }
  // Opening the device takes time of its own: the moment is taken after it.
  const std::uint64_t now = clock.now();
  SDL_LockAudioDevice(device_);
  const std::uint64_t sample = sampleOf(now);
  pending_.push_back({sample, tones});
  requested_ = tones;
  lastChangeSample_ = sample;
  lastChangeMoment_ = now;
  SDL_UnlockAudioDevice(device_);
}

// Out of silence a change starts two buffers ahead of what the device has
// been given; after that each change keeps its distance in time from the
// one before. A change that comes too late for its sample is heard at once.
std::uint64_t AudioOutput::sampleOf(std::uint64_t now) const {
  const bool fromSilence = requested_.empty() || (rendered_ == 0 && pending_.empty());
  if (fromSilence)
    return std::max<std::uint64_t>(rendered_ + 2u * bufferSamples_, lastChangeSample_);
  // At 44100 Hz a change 100000 µs after the last one lands 4410 samples after it.
  const std::uint64_t elapsed = now > lastChangeMoment_ ? now - lastChangeMoment_ : 0;
  const std::uint64_t sample =
      lastChangeSample_ + elapsed * static_cast<std::uint64_t>(rate_) / 1000000;
  return sample > rendered_ ? sample : rendered_;
}

void AudioOutput::sound(const std::vector<HostTone>& tones) {
  std::vector<double> phases(tones.size(), 0.0);
  for (std::size_t i = 0; i < tones.size() && i < tones_.size(); ++i) phases[i] = phases_[i];
  tones_ = tones;
  phases_ = phases;
}

void AudioOutput::close() {
  if (device_ == 0) return;
  // Once this returns SDL no longer calls fill, so the fields below need no lock.
  SDL_CloseAudioDevice(device_);
  stopHostAudio();
  device_ = 0;
  pending_.clear();
  rendered_ = lastChangeSample_ = 0;
  sound(requested_);
}

// Runs on SDL's audio thread, under the device lock.
void AudioOutput::fill(void* self, std::uint8_t* stream, int length) {
  auto& out = *static_cast<AudioOutput*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  int channels = out.channels_, frames = length / static_cast<int>(sizeof(float)) / channels;
  for (int f = 0; f < frames; ++f, ++out.rendered_) {
    // A loop, as several late changes can fall on one sample; the last one queued wins.
    while (!out.pending_.empty() && out.pending_.front().sample <= out.rendered_) {
      out.sound(out.pending_.front().tones);
      out.pending_.pop_front();
    }
    double v = 0;
    for (std::size_t i = 0; i < out.tones_.size(); ++i) {
      const HostTone& t = out.tones_[i];
      double phase = out.phases_[i];
      v += t.amplitude *
           (t.waveform == squareWave ? (phase < 0.5 ? 1.0 : -1.0) : oplWaveform(t.waveform, phase));
      phase += t.hz / out.rate_;
      out.phases_[i] = phase - std::floor(phase);
    }
    float sample = static_cast<float>(std::fmax(-1.0, std::fmin(1.0, v)));
    for (int c = 0; c < channels; ++c) samples[f * channels + c] = sample;
  }
}
