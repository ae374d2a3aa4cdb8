// KORVAN asked for the computer's audio input where there is none to be had,
// or asked which there are.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/common/program_run.h"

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

TEST(KorvanCaptureDevice, AMistypedWordIsStillExitTwoWithTheForms) {
  const ProgramResult result = runWithAudio("disk", "sb16 line=livee");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("accepted:"), std::string::npos) << result.err;
}

}  // namespace
