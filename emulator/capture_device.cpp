#include "emulator/capture_device.h"

#include <SDL2/SDL.h>

#include "emulator/host_audio.h"

static_assert(liveCaptureFormat == AUDIO_S16SYS);

namespace {

class HostCaptureDevice : public CaptureDevice {
 public:
  ~HostCaptureDevice() override {
    close();
    stopHostAudio();
  }
  std::vector<std::string> names() override {
    std::vector<std::string> list;
    for (int i = 0; i < SDL_GetNumAudioDevices(1); ++i)
      if (const char* name = SDL_GetAudioDeviceName(i, 1)) list.emplace_back(name);
    return list;
  }
  std::string defaultName() override {
    char* name = nullptr;
    SDL_AudioSpec spec{};
    if (SDL_GetDefaultAudioInfo(&name, &spec, 1) != 0 || name == nullptr) return "";
    std::string text = name;
    SDL_free(name);
    return text;
  }
  bool open(const std::string& name, CaptureFormat& format, std::string& error) override {
    close();
    SDL_AudioSpec want{};
    want.freq = liveCaptureRate;
    want.format = liveCaptureFormat;
    want.channels = liveCaptureChannels;
    want.samples = 1024;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 1, &want, &got,
                                  SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) {
      error = SDL_GetError();
      return false;
    }
    format = {got.freq, got.format, got.channels};
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  void close() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  bool lost() override {
    return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
  }
  std::size_t read(std::uint8_t* bytes, std::size_t capacity) override {
    if (device_ == 0) return 0;
    return SDL_DequeueAudio(device_, bytes, static_cast<Uint32>(capacity));
  }
  void drop() override {
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
  }

 private:
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<CaptureDevice> makeHostCaptureDevice(std::string& error) {
  if (!startHostAudio()) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<HostCaptureDevice>();
}
