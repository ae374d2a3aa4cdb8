#pragma once
// The host's audio input on a jack, through a capture device (SDL2): polled,
// converted to mono at the card's rate by an SDL_AudioStream. A recording
// gets the samples that arrive after its input command; what came before is
// dropped. Real mode waits (up to half a second) for samples still on their
// way; fast mode takes what is there and fills the rest with silence. The
// input's full scale is the jack's full-scale voltage.
//
// A device that goes away (SDL says so, or nothing arrives for the half
// second) is announced ("audio input lost: NAME"), the jack is silent, and
// the device is asked for again every retry interval; the first samples of
// the device come back are announced ("audio input back: NAME"). A device
// just opened is given time to send its first samples: a sound server
// hands a fresh stream its first samples only when the source has a block
// ready, which a monitor fed by a player with a long buffer, or a device
// waking from suspend, takes well over the half second.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "emulator/capture_device.h"
#include "emulator/clock.h"
#include "emulator/jacks.h"

// SDL's conversion stream, declared as SDL declares it.
struct _SDL_AudioStream;
typedef struct _SDL_AudioStream SDL_AudioStream;

class LiveInput : public SignalSource {
 public:
  // deviceName empty: the default capture device; otherwise the device of
  // that name, or else the first whose name contains it ('_' standing for a
  // blank, case ignored). nullptr and error set when none could be opened.
  static std::unique_ptr<LiveInput> open(const std::string& deviceName, double fullScaleVolts,
                                         EmulatedClock& clock, std::string& error);
  // The same on a given capture device.
  static std::unique_ptr<LiveInput> openOn(std::unique_ptr<CaptureDevice> device,
                                           const std::string& deviceName, double fullScaleVolts,
                                           EmulatedClock& clock, std::string& error);
  ~LiveInput() override;
  void beginRecording(double rate) override;
  void render(const SampleMoments& at, std::size_t n, double* volts) override;
  void switchOff() override;

 private:
  // Where the device stands; each state says all there is to know.
  enum class Link {
    starting,    // the device the program started with, before its first samples:
                 // waited for in real time as a delivering one
    patient,     // the same, slow to send: given time for its first samples
    returning,   // opened again after a loss (told), given time for its first samples
    delivering,  // has sent samples since it was opened
    lost,        // closed after a loss (told), asked for again every retry interval
    off          // switched off for good
  };
  LiveInput(std::unique_ptr<CaptureDevice> device, const std::string& wanted, double fullScale,
            EmulatedClock& clock)
      : device_(std::move(device)), wanted_(wanted), fullScale_(fullScale), clock_(clock) {}
  bool connect(std::string& error);
  void makeStream();
  void loseDevice();
  void reconnectWhenDue();
  bool fillStream(int wanted);
  void awaitFirstSamples(Link waiting);
  bool awaitsFirstSamples() const { return link_ == Link::patient || link_ == Link::returning; }
  void comeBack();
  bool pullFromDevice();

  std::unique_ptr<CaptureDevice> device_;
  std::string wanted_;  // as asked for: "" the default
  std::string name_;    // of the device open now, for the messages
  CaptureFormat format_;
  double fullScale_;
  EmulatedClock& clock_;
  Link link_ = Link::starting;
  std::chrono::steady_clock::time_point nextAttempt_{};
  std::chrono::steady_clock::time_point silentUntil_{};  // patient or returning: time to send
  SDL_AudioStream* stream_ = nullptr;
  int streamRate_ = 0;
  // Kept between calls: render runs at every port access of a recording.
  std::vector<std::uint8_t> captured_ = std::vector<std::uint8_t>(16384);
  std::vector<float> converted_;
};

// How long real mode waits for samples that are late; a device that sends
// nothing for as long is taken as gone.
constexpr std::uint64_t liveLatencyAllowanceMicroseconds = 500000;
// How long a device just opened (again, or at the start and slow to send)
// may take to send its first samples before it is closed and opened anew.
constexpr std::uint64_t liveReopenPatienceMicroseconds = 3000000;
// How often a lost device is asked for again.
constexpr auto liveRetryInterval = std::chrono::milliseconds(250);

// The capture devices of the host, for "live:?"; error set when SDL's audio
// cannot start.
std::vector<std::string> hostCaptureDeviceNames(std::string& error);
