#include "emulator/live_input.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> captureDeviceNames() {
  std::vector<std::string> names;
  for (int i = 0; i < SDL_GetNumAudioDevices(1); ++i)
    if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
  return names;
}

// The capture device whose name contains the wanted one ('_' for a blank,
// since the description's words cannot hold blanks), or "" if none.
std::string matchingDevice(const std::string& wanted) {
  std::string key = wanted;
  std::replace(key.begin(), key.end(), '_', ' ');
  key = lowered(key);
  for (const std::string& name : captureDeviceNames())
    if (lowered(name).find(key) != std::string::npos) return name;
  return "";
}

std::string deviceList() {
  std::string list;
  for (const std::string& name : captureDeviceNames())
    list += (list.empty() ? "\"" : ", \"") + name + "\"";
  return list.empty() ? "none" : list;
}

}  // namespace

std::unique_ptr<LiveInput> LiveInput::open(const std::string& deviceName, double fullScaleVolts,
                                           EmulatedClock& clock, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio input: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = liveCaptureRate;
  want.format = liveCaptureFormat;
  want.channels = liveCaptureChannels;
  want.samples = 1024;
  SDL_AudioSpec got{};
  const char* name = deviceName.empty() ? nullptr : deviceName.c_str();
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(name, 1, &want, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (device == 0 && name) {
    std::string match = matchingDevice(deviceName);
    if (!match.empty())
      device = SDL_OpenAudioDevice(match.c_str(), 1, &want, &got, SDL_AUDIO_ALLOW_ANY_CHANGE);
  }
  if (device == 0) {
    error = std::string("cannot open the audio input (") + SDL_GetError() +
            "); capture devices: " + deviceList();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<LiveInput>(new LiveInput(device, got, fullScaleVolts, clock));
}

LiveInput::~LiveInput() {
  switchOff();
}

void LiveInput::switchOff() {
  if (stream_) SDL_FreeAudioStream(stream_);
  stream_ = nullptr;
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

void LiveInput::beginRecording(double rate) {
  if (device_ == 0) return;
  int wanted = static_cast<int>(std::lround(rate));
  if (!stream_ || streamRate_ != wanted) {
    if (stream_) SDL_FreeAudioStream(stream_);
    stream_ = SDL_NewAudioStream(spec_.format, spec_.channels, spec_.freq, AUDIO_F32SYS, 1, wanted);
    streamRate_ = wanted;
  }
  if (stream_) SDL_AudioStreamClear(stream_);
  SDL_ClearQueuedAudio(device_);
}

// Moves what the device has captured into the converter; false if nothing came.
bool LiveInput::pullFromDevice() {
  bool any = false;
  for (;;) {
    Uint32 got = SDL_DequeueAudio(device_, captured_.data(), static_cast<Uint32>(captured_.size()));
    if (got == 0) return any;
    SDL_AudioStreamPut(stream_, captured_.data(), static_cast<int>(got));
    any = true;
  }
}

void LiveInput::render(double, double, std::size_t n, double* volts) {
  std::fill(volts, volts + n, 0.0);
  if (device_ == 0 || !stream_) return;
  const int wanted = static_cast<int>(n * sizeof(float));
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::microseconds(liveLatencyAllowanceMicroseconds);
  while (SDL_AudioStreamAvailable(stream_) < wanted) {
    if (pullFromDevice()) continue;
    if (clock_.mode() == ClockMode::fast || std::chrono::steady_clock::now() >= deadline) break;
    clock_.pauseWall(2000);
  }
  converted_.assign(n, 0.0f);  // what the stream does not fill stays silent
  SDL_AudioStreamGet(stream_, converted_.data(), wanted);
  for (std::size_t k = 0; k < n; ++k) volts[k] = converted_[k] * fullScale_;
}
