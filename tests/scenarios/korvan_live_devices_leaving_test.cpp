// KORVAN's live input while the devices of a sound server of the test's own
// leave and come back under an open capture device: the last sink leaving
// with a source remaining, the default source changing, the source in use
// leaving, sink and source leaving together, the server dying. Most leave
// the server without a default sink or a default source while what remains
// keeps changing (each volume change is an event to every client), the
// state in which SDL's PulseAudio driver fell over (exit 139). Each time
// KORVAN goes on, tells every loss, is back once the devices are there
// again, and ends as asked.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "tests/support/common/program_run.h"
#include "tests/support/common/sound_server.h"
#include "tests/support/common/virtual_screen.h"

namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool loadMicrophone(SoundServer& server) {
  return server.control(
      {"load-module", "module-null-source", "source_name=mic", "description=Mic"});
}

bool unloadMicrophone(SoundServer& server) {
  return server.control({"unload-module", "module-null-source"});
}

// The tone sink back with its monitor as the default source, played into.
bool bringSinkBack(SoundServer& server) {
  return server.loadSink() && server.playTone("/dev/zero");
}

struct Leaving {
  const char* name;
  const char* device;  // as KOR_CARD names it after "live"
  bool inputGoes;      // no device left to record from: the loss is told
  std::function<bool(SoundServer&)> leave;
  std::function<bool(SoundServer&)> comeBack;
};

void PrintTo(const Leaving& leaving, std::ostream* os) {
  *os << leaving.name;
}

class KorvanLiveDevicesLeaving : public testing::TestWithParam<Leaving> {};

TEST_P(KorvanLiveDevicesLeaving, EndsNothingAndTheInputIsBackOnceTheDevicesAre) {
  SKIP_WITHOUT_SOUND_SERVER();
  WorkFolder folder;
  SoundServer server(folder.path());
  if (!server.running()) GTEST_SKIP() << "the PulseAudio server did not start here";
  ASSERT_TRUE(server.playTone("/dev/zero"));
  ASSERT_TRUE(loadMicrophone(server));
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=1\r\n");
  ProgramResult result;
  auto env = server.clientEnvironment();
  env.insert({{"KOR_CARD", std::string("sb16 line=live") + GetParam().device},
              {"KOR_CLOCK", "real"},
              {"KOR_KEYS", " s{WAIT:10000}s{WAIT:300}en"}});
  std::thread korvan([&] { result = runProgramIn(folder, KORVAN_BIN, {"-b1"}, env, 60); });
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const bool left = GetParam().leave(server);
  // Whatever is left changes: every change is an event to each client.
  for (const char* volume : {"50%", "60%", "70%", "80%"}) {
    server.control({"set-source-volume", "mic", volume});
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  const bool back = GetParam().comeBack(server);
  korvan.join();

  ASSERT_TRUE(left && back) << "the server did not follow";
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const std::size_t losses = count(result.err, "audio input lost: ");
  if (GetParam().inputGoes) {
    EXPECT_GE(losses, 1u) << result.err;
  }
  EXPECT_EQ(count(result.err, "audio input back: "), losses) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Setups, KorvanLiveDevicesLeaving,
    testing::Values(Leaving{"TheLastSinkWithTheDefaultSource", "", false,
                            [](SoundServer& s) { return s.unloadSink(); }, bringSinkBack},
                    Leaving{"TheLastSinkUnderANamedSource", ":mic", false,
                            [](SoundServer& s) { return s.unloadSink(); }, bringSinkBack},
                    Leaving{"TheDefaultSourceChanging", "", false,
                            [](SoundServer& s) {
                              return s.control({"set-default-source", "mic"});
                            },
                            [](SoundServer& s) {
                              return s.control({"set-default-source", "tone.monitor"});
                            }},
                    Leaving{"TheNamedSourceItself", ":mic", true, unloadMicrophone, loadMicrophone},
                    Leaving{"SinkAndSourceTogether", "", true,
                            [](SoundServer& s) { return s.unloadSink() && unloadMicrophone(s); },
                            [](SoundServer& s) { return bringSinkBack(s) && loadMicrophone(s); }},
                    Leaving{"TheServerDying", "", true,
                            [](SoundServer& s) {
                              s.kill();
                              return true;
                            },
                            [](SoundServer& s) { return s.start() && s.playTone("/dev/zero"); }}),
    [](const testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

}  // namespace
