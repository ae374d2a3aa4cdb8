#include "emulator/capture_device.h"

#include <SDL2/SDL.h>

#include "emulator/host_audio.h"

static_assert(liveCaptureFormat == AUDIO_S16SYS);

namespace {

// SDL's audio is held only while a device is open or asked about: a sound
// server's devices that leave while SDL's PulseAudio driver listens can make
// that driver fall over (a server left without a default sink or source),
// and each start of SDL's audio first asks the server what it has.
class HostCaptureDevice : public CaptureDevice {
 public:
  explicit HostCaptureDevice(bool started) : started_(started) {}
  ~HostCaptureDevice() override { close(); }
  std::vector<std::string> names() override {
    if (!startAudio()) return {};
    std::vector<std::string> list;
    for (int i = 0; i < SDL_GetNumAudioDevices(1); ++i)
      if (const char* name = SDL_GetAudioDeviceName(i, 1)) list.emplace_back(name);
    return list;
  }
  std::string defaultName() override {
    if (!startAudio()) return "";
    char* name = nullptr;
    SDL_AudioSpec spec{};
    if (SDL_GetDefaultAudioInfo(&name, &spec, 1) != 0 || name == nullptr) return "";
    std::string text = name;
    SDL_free(name);
    return text;
  }
  bool open(const std::string& name, CaptureFormat& format, std::string& error) override {
    closeDevice();
    if (!startAudio()) {
      error = SDL_GetError();
      return false;
    }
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
    closeDevice();
    if (started_) stopHostAudio();
    started_ = false;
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
  bool startAudio() {
    if (!started_) started_ = startHostAudio();
    return started_;
  }
  void closeDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  bool started_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace

std::unique_ptr<CaptureDevice> makeHostCaptureDevice(std::string& error) {
  if (!startHostAudio()) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<HostCaptureDevice>(true);
}
