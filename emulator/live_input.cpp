#include "emulator/live_input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "emulator/notices.h"

namespace {

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The capture device whose name contains the wanted one ('_' for a blank,
// since the description's words cannot hold blanks), or "" if none.
std::string matchingDevice(const std::string& wanted, const std::vector<std::string>& names) {
  std::string key = wanted;
  std::replace(key.begin(), key.end(), '_', ' ');
  key = lowered(key);
  for (const std::string& name : names)
    if (lowered(name).find(key) != std::string::npos) return name;
  return "";
}

std::string deviceList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "\"" : ", \"") + name + "\"";
  return list.empty() ? "none" : list;
}

}  // namespace

std::unique_ptr<LiveInput> LiveInput::open(const std::string& deviceName, double fullScaleVolts,
                                           EmulatedClock& clock, std::string& error) {
  std::string why;
  auto device = makeHostCaptureDevice(why);
  if (!device) {
    error = "no audio input (" + why + ")";
    return nullptr;
  }
  return openOn(std::move(device), deviceName, fullScaleVolts, clock, error);
}

std::unique_ptr<LiveInput> LiveInput::openOn(std::unique_ptr<CaptureDevice> device,
                                             const std::string& deviceName, double fullScaleVolts,
                                             EmulatedClock& clock, std::string& error) {
  std::unique_ptr<LiveInput> input(
      new LiveInput(std::move(device), deviceName, fullScaleVolts, clock));
  if (!input->connect(error)) return nullptr;
  return input;
}

// Opens the device asked for; false with error set (what was asked for and
// what there is) when it cannot.
bool LiveInput::connect(std::string& error) {
  std::string why;
  const CaptureFormat before = format_;
  bool opened = device_->open(wanted_, format_, why);
  name_ = wanted_.empty() ? device_->defaultName() : wanted_;
  if (!opened && !wanted_.empty()) {
    name_ = matchingDevice(wanted_, device_->names());
    opened = !name_.empty() && device_->open(name_, format_, why);
  }
  if (!opened) {
    // A name that matches nothing needs no reason; the default's failure does.
    const std::string asked = wanted_.empty()
                                  ? "the default capture device cannot be opened (" + why + ")"
                                  : "no capture device matches \"" + wanted_ + "\"";
    error = asked + "; capture devices: " + deviceList(device_->names());
    return false;
  }
  if (name_.empty()) name_ = "default input";
  if (!(format_ == before) && streamRate_ != 0) makeStream();
  return true;
}

LiveInput::~LiveInput() {
  switchOff();
}

void LiveInput::switchOff() {
  if (stream_) SDL_FreeAudioStream(stream_);
  stream_ = nullptr;
  if (link_ == Link::off) return;
  link_ = Link::off;
  device_.reset();
}

void LiveInput::makeStream() {
  if (stream_) SDL_FreeAudioStream(stream_);
  stream_ = SDL_NewAudioStream(format_.format, static_cast<Uint8>(format_.channels), format_.rate,
                               AUDIO_F32SYS, 1, streamRate_);
}

void LiveInput::beginRecording(double rate) {
  if (link_ == Link::off) return;
  const int wanted = static_cast<int>(std::lround(rate));
  if (!stream_ || streamRate_ != wanted) {
    streamRate_ = wanted;
    makeStream();
  }
  if (stream_) SDL_AudioStreamClear(stream_);
  // What a device just opened sent before this recording counts as its
  // first samples, though it is dropped: a source that sends in blocks
  // could otherwise always be emptied here just before they are looked for.
  if (awaitsFirstSamples() && device_->read(captured_.data(), captured_.size()) > 0) comeBack();
  if (link_ == Link::delivering || link_ == Link::starting) device_->drop();
}

void LiveInput::awaitFirstSamples(Link waiting) {
  link_ = waiting;
  silentUntil_ =
      std::chrono::steady_clock::now() + std::chrono::microseconds(liveReopenPatienceMicroseconds);
}

void LiveInput::comeBack() {
  if (link_ == Link::returning) machineNotice("audio input back: " + name_, NoticeHolds::moment);
  link_ = Link::delivering;
}

// The device is gone (or one opened gave nothing): closed, silent, and
// asked for again later. The loss is told once, until the device is back.
void LiveInput::loseDevice() {
  device_->close();
  if (stream_) SDL_AudioStreamClear(stream_);
  if (link_ != Link::returning) machineNotice("audio input lost: " + name_);
  link_ = Link::lost;
  nextAttempt_ = std::chrono::steady_clock::now() + liveRetryInterval;
}

void LiveInput::reconnectWhenDue() {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextAttempt_) return;
  nextAttempt_ = now + liveRetryInterval;
  std::string ignored;
  if (!connect(ignored)) {
    device_->close();  // nothing of the host's audio held while lost
    return;
  }
  awaitFirstSamples(Link::returning);
}

// Moves what the device has captured into the converter; false if nothing came.
bool LiveInput::pullFromDevice() {
  const std::size_t got = device_->read(captured_.data(), captured_.size());
  if (got == 0) return false;
  SDL_AudioStreamPut(stream_, captured_.data(), static_cast<int>(got));
  return true;
}

// Brings the converter up to wanted bytes as far as the device allows;
// false when the device turned out to be gone. Only a device that has been
// delivering is waited for: one just opened (at the start or again) is
// taken as delivering with its first samples, and as gone when none came
// within its patience.
bool LiveInput::fillStream(int wanted) {
  const auto now = std::chrono::steady_clock::now();
  const auto deadline = now + std::chrono::microseconds(liveLatencyAllowanceMicroseconds);
  const bool waits =
      (link_ == Link::delivering || link_ == Link::starting) && clock_.mode() == ClockMode::real;
  bool arrived = false, stalled = false;
  if (device_->lost()) return false;
  while (SDL_AudioStreamAvailable(stream_) < wanted) {
    if (device_->lost()) return false;
    if (pullFromDevice()) {
      arrived = true;
      continue;
    }
    if (!waits) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      stalled = !arrived;
      break;
    }
    clock_.pauseWall(2000);
  }
  if (stalled) return false;
  if (arrived && link_ == Link::starting) link_ = Link::delivering;
  if (awaitsFirstSamples()) {
    if (!arrived) return now < silentUntil_;
    comeBack();
  }
  return true;
}

void LiveInput::render(const SampleMoments&, std::size_t n, double* volts) {
  std::fill(volts, volts + n, 0.0);
  if (link_ == Link::lost) reconnectWhenDue();
  if (link_ == Link::off || link_ == Link::lost || !stream_) return;
  const int wanted = static_cast<int>(n * sizeof(float));
  if (!fillStream(wanted)) {
    // The device the program started with is waited for as any other until
    // it has sent something; one that is slow to start gets the patience of
    // a device just opened before it counts as lost.
    if (link_ == Link::starting && !device_->lost()) {
      awaitFirstSamples(Link::patient);
    } else {
      loseDevice();
    }
    return;
  }
  converted_.assign(n, 0.0f);  // what the stream does not fill stays silent
  SDL_AudioStreamGet(stream_, converted_.data(), wanted);
  for (std::size_t k = 0; k < n; ++k) volts[k] = converted_[k] * fullScale_;
}

std::vector<std::string> hostCaptureDeviceNames(std::string& error) {
  auto device = makeHostCaptureDevice(error);
  if (!device) return {};
  std::vector<std::string> names = device->names();
  // Plain live records the default, listed or not.
  const std::string fallback = device->defaultName();
  if (!fallback.empty() && std::find(names.begin(), names.end(), fallback) == names.end())
    names.insert(names.begin(), fallback);
  return names;
}
