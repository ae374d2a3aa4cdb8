// KORVAN asked for the computer's audio input where there is none to be had,
// or asked which there are.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/common/program_run.h"
#include "tests/support/common/sound_server.h"
#include "tests/support/common/virtual_screen.h"

namespace {

int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

ProgramResult runWithAudio(const std::string& driver, const std::string& card) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  return runProgramIn(folder, KORVAN_BIN, {},
                      {{"KOR_CARD", card},
                       {"SDL_AUDIODRIVER", driver},
                       {"SDL_DISKAUDIOFILEIN", "/dev/zero"},
                       {"SDL_DISKAUDIOFILE", "/dev/null"},
                       {"KOR_KEYS", " en"}});
}

TEST(KorvanCaptureDevice, NoMatchingDeviceIsOneLineAndItsOwnExitCode) {
  // SDL's disk driver has one capture device of its own.
  for (const char* card : {"sb16 line=live:no_such_device_here", "sb16 mic=live:headset"}) {
    const ProgramResult result = runWithAudio("disk", card);
    EXPECT_EQ(result.exitCode, 4) << card;
    EXPECT_EQ(lineCount(result.err), 1) << result.err;
    const std::string word = std::string(card).substr(5);
    EXPECT_NE(result.err.find("\"" + word + "\""), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("no capture device matches"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("capture devices: \"System audio capture device\""),
              std::string::npos)
        << result.err;
  }
}

TEST(KorvanCaptureDevice, TheSoundLibrarysOwnComplaintsStayAway) {
  // The ALSA driver on a machine without a sound card: the library would
  // write a dozen lines of its own before SDL gives up.
  const ProgramResult result = runWithAudio("alsa", "sb16 line=live");
  if (result.exitCode == 0) GTEST_SKIP() << "this machine has a capture device";
  EXPECT_EQ(result.exitCode, 4) << result.err;
  EXPECT_EQ(lineCount(result.err), 1) << result.err;
  EXPECT_EQ(result.err.rfind("KOR_CARD: \"line=live\": ", 0), 0u) << result.err;
  EXPECT_EQ(result.err.find("ALSA lib"), std::string::npos) << result.err;
}

TEST(KorvanCaptureDevice, AQuestionMarkListsTheCaptureDevices) {
  const ProgramResult result = runWithAudio("disk", "sb16 line=live:?");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "System audio capture device\n");
  EXPECT_EQ(result.err, "");
}

// KORVAN measuring a moment against a PulseAudio server of the test's own;
// driver "" lets SDL choose.
ProgramResult runOnServer(const SoundServer& server, const std::string& driver,
                          const std::string& card) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=1\r\n");
  auto env = server.clientEnvironment(driver);
  env.insert(
      {{"KOR_CARD", card}, {"KOR_CLOCK", "real"}, {"KOR_KEYS", " s{WAIT:300}s{WAIT:300}en"}});
  return runProgramIn(folder, KORVAN_BIN, {"-b1"}, env, 30);
}

// A sound server with no sink and no source: SDL's PulseAudio driver cannot
// work there, and each way of asking for the live input is a clear line.
TEST(KorvanCaptureDevice, ASoundServerWithoutDevicesIsAClearLineNotACrash) {
  SKIP_WITHOUT_SOUND_SERVER();
  WorkFolder folder;
  SoundServer server(folder.path(), SoundServer::Devices::none);
  if (!server.running()) GTEST_SKIP() << "the PulseAudio server did not start here";
  const std::string why =
      ": no audio input (the PulseAudio server has no default sink or no default source)\n";
  struct Case {
    const char* card;
    int exitCode;
    std::string out, err;
  };
  const Case cases[] = {
      {"sb16 line=live", 4, "", "KOR_CARD: \"line=live\"" + why},
      {"sb16 mic=live:headset", 4, "", "KOR_CARD: \"mic=live:headset\"" + why},
      {"sb16 line=live:?", 0, "", "no capture device\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult result = runOnServer(server, "pulseaudio", c.card);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.card << ": " << result.err;
    EXPECT_EQ(result.out, c.out) << c.card;
    EXPECT_EQ(result.err, c.err) << c.card;
    // SDL left to choose passes the server by and tries its other drivers.
    const ProgramResult chosen = runOnServer(server, "", c.card);
    EXPECT_EQ(chosen.exitCode, c.exitCode) << c.card << " (SDL's choice): " << chosen.err;
    EXPECT_LE(lineCount(chosen.err), 1) << chosen.err;
  }
}

// Plain live records the default source, here a monitor; the list names it.
TEST(KorvanCaptureDevice, TheListNamesTheDefaultSourceThatPlainLiveRecords) {
  SKIP_WITHOUT_SOUND_SERVER();
  WorkFolder folder;
  SoundServer server(folder.path());
  if (!server.running()) GTEST_SKIP() << "the PulseAudio server did not start here";
  const ProgramResult listed = runOnServer(server, "pulseaudio", "sb16 line=live:?");
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out, "Monitor of Tone\n");
  EXPECT_EQ(listed.err, "");
  // ... and it can be asked for by that name (something playing, so that it sends).
  ASSERT_TRUE(server.playTone("/dev/zero"));
  const ProgramResult named = runOnServer(server, "pulseaudio", "sb16 line=live:monitor_of_tone");
  EXPECT_EQ(named.exitCode, 0) << named.err;
}

TEST(KorvanCaptureDevice, AMistypedWordIsStillExitTwoWithTheForms) {
  const ProgramResult result = runWithAudio("disk", "sb16 line=livee");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("accepted:"), std::string::npos) << result.err;
}

}  // namespace
