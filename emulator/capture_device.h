#pragma once
// The host's capture device under the live input: opened by name, read in
// its own sample format, and asked whether it is still there. The live
// input's logic (conversion, loss, reopening) sits on this seam, so a device
// that goes away and comes back can be played through in tests.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the capture device is asked for (it may give something else).
constexpr int liveCaptureRate = 44100;
// Sample formats are SDL's codes; this one is AUDIO_S16SYS (16-bit signed in
// the host's byte order), checked against SDL's own where the device is made.
using CaptureSampleFormat = std::uint16_t;
constexpr CaptureSampleFormat liveCaptureFormat =
    std::endian::native == std::endian::little ? 0x8010 : 0x9010;
constexpr int liveCaptureChannels = 1;

struct CaptureFormat {
  int rate = liveCaptureRate;
  CaptureSampleFormat format = liveCaptureFormat;
  int channels = liveCaptureChannels;
  bool operator==(const CaptureFormat&) const = default;
};

class CaptureDevice {
 public:
  virtual ~CaptureDevice() = default;
  // The capture devices there are now.
  virtual std::vector<std::string> names() = 0;
  // The default device's name, "" when it has none to tell.
  virtual std::string defaultName() = 0;
  // Opens the named device ("" the default) and starts capturing; false
  // with error set when it cannot. Opening again closes the one before.
  virtual bool open(const std::string& name, CaptureFormat& format, std::string& error) = 0;
  // Closes the device and lets go of what it holds of the host's audio.
  virtual void close() = 0;
  // The open device went away.
  virtual bool lost() = 0;
  // Moves up to capacity bytes of what has arrived into bytes; how many.
  virtual std::size_t read(std::uint8_t* bytes, std::size_t capacity) = 0;
  // Forgets what has arrived.
  virtual void drop() = 0;
};

// SDL2's capture; nullptr with error set when SDL's audio cannot start.
std::unique_ptr<CaptureDevice> makeHostCaptureDevice(std::string& error);
