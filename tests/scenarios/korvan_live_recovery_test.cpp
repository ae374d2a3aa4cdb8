// KORVAN's live input against a real sound server of the test's own: a
// 1 kHz tone through a null sink's monitor, the default source. The source
// goes away twice while KORVAN measures, as it does on a desktop: its
// module unloaded and loaded again, then the whole server killed and
// started again. Each time the tone is measured again within a second of
// the source's sending again, at the level it had before. (A null sink just
// loaded, or in a server just started, sends its first block to any reader
// about two seconds after the player starts: the moment is taken from a
// reader of the test's own.)
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/sound_server.h"
#include "tests/support/common/virtual_screen.h"

namespace {

// How soon the tone is measured again after its source sends again.
constexpr double backWithin = 1.0;
// A snapshot every quarter second from the start of the measurement.
constexpr int snapshots = 76;
constexpr double snapshotSeconds = 0.25;
// Half of full scale: -6.02 dB.
constexpr double tonePeak = 16384;
constexpr double toneLevel = -6.02;

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void writeTone(const std::string& path, double seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 44100));
  for (std::size_t k = 0; k < samples.size(); ++k)
    samples[k] = static_cast<std::int16_t>(
        std::lround(tonePeak * std::sin(2 * std::numbers::pi * 1000.0 * k / 44100)));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
}

std::string snapshotName(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "s%03d.png", k);
  return name;
}

// When it was written, and the strongest band the readout names then.
struct Reading {
  double when = 0;
  double level = 0;
  double hz = 0;
};

std::vector<Reading> readings(const WorkFolder& folder) {
  std::vector<Reading> found;
  for (int k = 0; k < snapshots; ++k) {
    struct stat info {};
    if (stat((folder.path() / snapshotName(k)).c_str(), &info) != 0) continue;
    Reading r;
    r.when = info.st_mtim.tv_sec + info.st_mtim.tv_nsec * 1e-9;
    const std::string readout = panelText(korvanSnapshot(folder, snapshotName(k)), 93, 32, 26);
    if (std::sscanf(readout.c_str(), "Max: %lf dBrel @ %lf Hz", &r.level, &r.hz) < 1)
      r.level = -999;
    found.push_back(r);
  }
  return found;
}

// The first reading written at or after moment.
const Reading* firstAfter(const std::vector<Reading>& all, double moment) {
  for (const Reading& r : all)
    if (r.when >= moment) return &r;
  return nullptr;
}

bool isTheTone(const Reading& r) {
  return std::abs(r.level - toneLevel) < 0.3 && std::abs(r.hz - 1000) < 30;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(KorvanLiveRecovery, TheToneIsMeasuredAgainSoonAfterItsSourceAndItsServerCameBack) {
  SKIP_WITHOUT_SOUND_SERVER();
  WorkFolder folder;
  SoundServer server(folder.path());
  if (!server.running()) GTEST_SKIP() << "the PulseAudio server did not start here";
  const std::string tone = (folder.path() / "tone.raw").string();
  writeTone(tone, 40);
  ASSERT_TRUE(server.playTone(tone));

  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=1\r\n");
  std::string keys = " s";
  for (int k = 0; k < snapshots; ++k) keys += "{WAIT:250}{SNAP:" + snapshotName(k) + "}";
  keys += "s{WAIT:300}en";
  ProgramResult result;
  const double started = wallSeconds();
  auto env = server.clientEnvironment();
  env.insert({{"KOR_CARD", "sb16 line=live"}, {"KOR_CLOCK", "real"}, {"KOR_KEYS", keys}});
  std::thread korvan([&] { result = runProgramIn(folder, KORVAN_BIN, {"-b1"}, env, 90); });
  auto sleepUntil = [&](double seconds) {
    std::this_thread::sleep_until(std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(started + seconds))));
  };

  sleepUntil(4.0);
  const double unloaded = wallSeconds();
  const bool unloadWorked = server.unloadSink();
  server.stopTone();
  sleepUntil(7.0);
  const bool loadWorked = server.loadSink() && server.playTone(tone);
  const double loaded = server.firstSamplesOfSource(3.5);
  sleepUntil(11.0);
  server.kill();
  const double killed = wallSeconds();
  sleepUntil(12.0);
  const bool startWorked = server.start() && server.playTone(tone);
  const double up = server.firstSamplesOfSource(3.5);
  korvan.join();

  ASSERT_TRUE(unloadWorked && loadWorked && startWorked) << "the server did not follow";
  ASSERT_TRUE(loaded > 0 && up > 0) << "the source sent nothing once back";
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<Reading> all = readings(folder);
  ASSERT_GE(all.size(), static_cast<std::size_t>(snapshots - 2));
  auto expectTone = [&](double moment, const char* what) {
    const Reading* r = firstAfter(all, moment);
    ASSERT_NE(r, nullptr) << what;
    EXPECT_TRUE(isTheTone(*r)) << what << ": " << r->level << " dB at " << r->hz << " Hz, "
                               << r->when - moment << " s after";
  };
  expectTone(started + 3.0, "before the source went away");
  // Once the source has gone the input records silence.
  const Reading* gone = firstAfter(all, unloaded + 1.5);
  ASSERT_NE(gone, nullptr);
  EXPECT_LT(gone->level, toneLevel - 60) << gone->level;
  const Reading* dead = firstAfter(all, killed + 1.0);
  ASSERT_NE(dead, nullptr);
  EXPECT_LT(dead->level, toneLevel - 60) << dead->level;
  expectTone(loaded + backWithin, "after the source came back");
  expectTone(up + backWithin, "after the server came back");
  // Each loss is told, and each return (a machine under load may add a
  // loss of its own, told and ended the same way).
  EXPECT_GE(count(result.err, "audio input lost: "), 2u) << result.err;
  EXPECT_EQ(count(result.err, "audio input back: "), count(result.err, "audio input lost: "))
      << result.err;
}

// Devices leaving and coming while KORVAN runs, the server left meanwhile
// with a source but no sink (SDL's PulseAudio driver, listening then, fell
// over at the source's first change): KORVAN goes on and ends as asked.
TEST(KorvanLiveRecovery, ASourceWithoutASinkComingWhileTheInputIsLostEndsNothing) {
  SKIP_WITHOUT_SOUND_SERVER();
  WorkFolder folder;
  SoundServer server(folder.path());
  if (!server.running()) GTEST_SKIP() << "the PulseAudio server did not start here";
  ASSERT_TRUE(server.playTone("/dev/zero"));
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=1\r\n");
  ProgramResult result;
  auto env = server.clientEnvironment();
  env.insert({{"KOR_CARD", "sb16 line=live"},
              {"KOR_CLOCK", "real"},
              {"KOR_KEYS", " s{WAIT:6000}s{WAIT:300}en"}});
  std::thread korvan([&] { result = runProgramIn(folder, KORVAN_BIN, {"-b1"}, env, 60); });
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const bool unloaded = server.unloadSink();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  bool changed = server.control({"load-module", "module-null-source", "source_name=mic"});
  for (const char* volume : {"50%", "60%", "70%", "80%"}) {
    changed = server.control({"set-source-volume", "mic", volume}) && changed;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  korvan.join();
  ASSERT_TRUE(unloaded && changed) << "the server did not follow";
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("audio input lost: Monitor of Tone"), std::string::npos) << result.err;
}

}  // namespace
