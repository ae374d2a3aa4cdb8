// What a PulseAudio server of the test's own is found to offer before SDL's
// audio would start on it.
#include "emulator/sound_server_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/common/sound_server.h"
#include "tests/support/common/work_folder.h"

namespace {

// The client's view of the sound server, set for the check and put back.
class ClientEnvironment {
 public:
  // Saves all three variables before changing PULSE_SERVER, so a later set() of HOME or
  // XDG_RUNTIME_DIR is undone as well.
  explicit ClientEnvironment(const std::string& server) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      // The value is copied because a later setenv may invalidate getenv's pointer; nullopt keeps
      // an unset variable apart from an empty one.
      saved_[index(name)] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    setenv("PULSE_SERVER", server.c_str(), 1);
  }
  ~ClientEnvironment() {
    for (const char* name : names) {
      const auto& value = saved_[index(name)];
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  // Only variables listed in names are put back; another name set here would stay changed for
  // later tests.
  void set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

 private:
  static constexpr const char* names[] = {"PULSE_SERVER", "HOME", "XDG_RUNTIME_DIR"};
  static std::size_t index(const char* name) {
    for (std::size_t i = 0; i < std::size(names); ++i)
      if (std::string(names[i]) == name) return i;
    // Not reached by the callers here, which pass entries of names; an unknown name would share
    // PULSE_SERVER's slot.
    return 0;
  }
  std::optional<std::string> saved_[std::size(names)];
};

TEST(SoundServerCheck, TellsACompleteServerFromOneWithoutDevices) {
  SKIP_WITHOUT_SOUND_SERVER();
  const struct {
    const char* name;
    SoundServer::Devices devices;
    SoundServerState state;
  } cases[] = {
      {"a sink and its monitor", SoundServer::Devices::toneSink, SoundServerState::complete},
      {"no device", SoundServer::Devices::none, SoundServerState::lacksDevices},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkFolder folder;
    SoundServer server(folder.path(), c.devices);
    // The skip returns from the whole test, so the cases after this one do not run either.
    if (!server.running()) GTEST_SKIP() << "the PulseAudio server did not start here";
    // Declared after the server and folder, so it is destroyed first and the environment is
    // restored while both still exist.
    ClientEnvironment client(server.address());
    client.set("HOME", server.folder());
    client.set("XDG_RUNTIME_DIR", server.folder());
    EXPECT_EQ(pulseServerState(), c.state);
  }
}

TEST(SoundServerCheck, NoServerToReachIsNothingToAsk) {
  WorkFolder folder;
  // Nothing here creates a socket at this path, so a connection to it has to fail.
  ClientEnvironment client("unix:" + (folder.path() / "no-server").string());
  client.set("HOME", folder.path().string());
  client.set("XDG_RUNTIME_DIR", folder.path().string());
  EXPECT_EQ(pulseServerState(), SoundServerState::none);
}

}  // namespace
