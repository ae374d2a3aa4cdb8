#pragma once
// A sound server of the test's own (PulseAudio, started in a work folder,
// reached only through its own socket there) for scenario tests of the live
// input: a null sink "tone" whose monitor is the default source, a tone
// played into that sink, and the ways a source goes away on a desktop: its
// module unloaded and loaded again, the server killed and started again.
// Or a server with no device at all.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/common/virtual_screen.h"

// Skips the test (GTEST_SKIP in the caller's body) when PulseAudio's server
// or its tools are missing.
#define SKIP_WITHOUT_SOUND_SERVER()                         \
  for (const char* tool : {"pulseaudio", "pactl", "pacat"}) \
    if (!programOnPath(tool)) GTEST_SKIP() << tool << " is not installed: no sound server"

class SoundServer {
 public:
  enum class Devices { toneSink, none };
  // Starts the server in folder; running() tells whether it came up.
  explicit SoundServer(const std::filesystem::path& folder, Devices devices = Devices::toneSink);
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;
  bool running() const { return server_ > 0; }
  // What a client is given as PULSE_SERVER.
  std::string address() const;
  // The server's folder, in the work folder: a client's HOME and
  // XDG_RUNTIME_DIR, so that it too meets no other server of the machine.
  std::string folder() const { return folder_.string(); }
  // A client's environment for this server alone (runProgramIn's form):
  // the address, the folder and SDL's audio driver ("" lets SDL choose).
  std::map<std::string, std::string> clientEnvironment(
      const std::string& driver = "pulseaudio") const;
  // Plays a raw file of 16-bit mono samples at 44100 Hz into the sink, with
  // a short buffer as a desktop's players have; false when it cannot start.
  bool playTone(const std::filesystem::path& raw);
  void stopTone();
  // When a reader opened now on the default source gets its first samples
  // (seconds of the system clock, as file times are), up to seconds from
  // now; 0 when none came. A source just loaded, or a server just started,
  // may take a while before it sends anything to anyone.
  double firstSamplesOfSource(double seconds);
  // The sink's module unloaded (its monitor goes with it), and loaded again
  // with its monitor as the default source.
  bool unloadSink();
  bool loadSink();
  // Killed as a crash ends it (the tone player goes with it), and started
  // again with the same configuration; start waits until it answers.
  void kill();
  bool start();
  // Runs pactl with arguments against the server; true when it succeeded.
  bool control(const std::vector<std::string>& arguments) const;

 private:
  pid_t spawn(const std::vector<std::string>& command, bool asServer) const;

  std::filesystem::path folder_;
  pid_t server_ = -1;
  pid_t player_ = -1;
};
