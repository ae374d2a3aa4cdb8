/*
 * Runs a private PulseAudio server and its command-line tools as child processes. The constructor
 * writes the server's script and calls start(), which polls with pactl until the server answers.
 * The server, tone player, recorder and pactl calls all go through spawn(), which gives them the
 * same folder and socket. server_ and player_ hold the children to be ended, and end() sets them
 * back to -1, so stopping twice does nothing.
 */
#include "tests/support/common/sound_server.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/support/common/process_launch.h"

namespace {

// The sink first, so that the server never answers without a source.
std::string configuration(const std::filesystem::path& folder, SoundServer::Devices devices) {
  const std::string sink =
      devices == SoundServer::Devices::toneSink
          ? "load-module module-null-sink sink_name=tone sink_properties=device.description=Tone\n"
          : "";
  // Placed last in the script, since tone.monitor exists only once the null sink is loaded.
  const std::string source =
      devices == SoundServer::Devices::toneSink ? "set-default-source tone.monitor\n" : "";
  return sink + "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
         (folder / "native").string() + "\n" + source;
}

// Ends pid if it is still there after seconds, and reaps it; its status
// (-1 for a program that never started).
int reap(pid_t pid, double seconds) {
  // The result is the raw wait status, to be decoded with the WIFEXITED family, not an exit code.
  if (pid <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      // The status of a killed program is dropped and -1 returned, so running out of time cannot
      // look like success.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

void end(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

SoundServer::SoundServer(const std::filesystem::path& folder, Devices devices)
    : folder_(folder / "sound-server") {
  std::filesystem::create_directories(folder_);
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before start() has the server read it.
  std::ofstream(folder_ / "server.pa") << configuration(folder_, devices);
  start();
}

SoundServer::~SoundServer() {
  stopTone();
  end(server_);
}

std::string SoundServer::address() const {
  return "unix:" + (folder_ / "native").string();
}

std::map<std::string, std::string> SoundServer::clientEnvironment(const std::string& driver) const {
  return {{"SDL_AUDIODRIVER", driver},
          {"PULSE_SERVER", address()},
          {"HOME", folder()},
          {"XDG_RUNTIME_DIR", folder()}};
}

// The server keeps its state, runtime files and log in the folder, so it
// meets no other server of the machine; clients reach it by its socket.
pid_t SoundServer::spawn(const std::vector<std::string>& command, bool asServer) const {
  ProcessLaunch launch;
  launch.command = command;
  launch.environment = environmentWith({{"HOME", folder_.string()},
                                        {"XDG_RUNTIME_DIR", folder_.string()},
                                        {"PULSE_SERVER", address()}});
  launch.output = folder_ / (asServer ? "server.log" : "client.log");
  // pactl runs many times while start() polls, and the server may be restarted; appending keeps
  // the messages of the earlier runs.
  launch.appendOutput = true;
  return launchProcess(launch);
}

bool SoundServer::control(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command{"pactl"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // The time limit keeps a test from hanging when the server accepts a connection but does not
  // answer.
  const int status = reap(spawn(command, false), 5.0);
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool SoundServer::start() {
  // Ends a server still held from before, so that two never compete for the one socket.
  end(server_);
  // -n leaves out the default script and -F loads the one written here. Without daemonizing the
  // server stays a direct child, so server_ is the process to wait for and kill. The idle time of
  // -1 keeps it up while no client is connected.
  server_ = spawn({"pulseaudio", "-n", "-F", (folder_ / "server.pa").string(), "--daemonize=no",
                   "--exit-idle-time=-1", "--use-pid-file=no", "--system=no"},
                  true);
  if (server_ <= 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The deadline is checked between attempts only: a pactl call begun at 9.9 seconds may take its
  // own 5, so start() can last almost 15.
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(server_, nullptr, WNOHANG) != 0) break;  // it ended: no server here
    if (control({"info"})) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  end(server_);
  return false;
}

void SoundServer::kill() {
  // The server goes first, so its clients lose it while the tone is still playing, as in a crash.
  end(server_);
  stopTone();
}

bool SoundServer::playTone(const std::filesystem::path& raw) {
  stopTone();
  player_ = spawn({"pacat", "--playback", "--device=tone", "--rate=44100", "--channels=1",
                   "--format=s16le", "--latency-msec=20", raw.string()},
                  false);
  // Tells only that the player was started. A player that reaches the end of its file exits by
  // itself and is reaped by the next stopTone().
  return player_ > 0;
}

void SoundServer::stopTone() {
  end(player_);
}

double SoundServer::firstSamplesOfSource(double seconds) {
  const std::filesystem::path recorded = folder_ / "first-samples.raw";
  // An older recording would have a size above zero at once and give a false time.
  std::filesystem::remove(recorded);
  pid_t reader = spawn({"parec", "--rate=44100", "--channels=1", "--format=s16le",
                        "--latency-msec=20", recorded.string()},
                       false);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  double when = 0;
  std::error_code ignored;
  while (when == 0 && std::chrono::steady_clock::now() < deadline) {
    const auto size = std::filesystem::file_size(recorded, ignored);
    // Until parec creates the file, file_size reports an error and returns a huge value, so the
    // error is tested before the size. The loop looks about every 5 ms, and the time returned can
    // be late by about that much.
    if (!ignored && size > 0)
      when = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                 .count();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  end(reader);
  return when;
}

bool SoundServer::unloadSink() {
  return control({"unload-module", "module-null-sink"});
}

bool SoundServer::loadSink() {
  // The default source is set only after the module has loaded. The sink's name and properties
  // repeat those in configuration(), so both places must change together.
  return control({"load-module", "module-null-sink", "sink_name=tone",
                  "sink_properties=device.description=Tone"}) &&
         control({"set-default-source", "tone.monitor"});
}
