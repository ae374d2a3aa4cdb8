// KORVAN asked for the computer's audio input with a signal to measure
// instead (line=live|SOURCE) where no capture device can be opened: it goes
// on with the signal and says so where its user looks, the window included.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/graphics.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/scenarios/window_run.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/virtual_screen.h"

namespace {

// SDL's disk driver reading a capture file that is not there: no capture
// device can be opened.
std::map<std::string, std::string> withoutCaptureDevice(std::map<std::string, std::string> env) {
  env["SDL_AUDIODRIVER"] = "disk";
  env["SDL_DISKAUDIOFILEIN"] = "/nonexistent/capture.raw";
  env["SDL_DISKAUDIOFILE"] = "/dev/null";
  return env;
}

void prepareFolder(const WorkFolder& folder) {
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=4\r\n");
}

TEST(KorvanLiveFallback, WithoutACaptureDeviceTheSignalAfterTheBarIsMeasured) {
  struct Case {
    const char* card;
    int exitCode;
    const char* told;  // the last line on standard error
  };
  // 0.3536 V RMS: half the line input's full scale, -6.02 dB.
  const Case cases[] = {
      {"sb16 line=live|sine:1000:0.3536", 0,
       "no capture device: measuring sine:1000:0.3536 instead\n"},
      {"sb16 line=live", 4, nullptr},
  };
  for (const Case& c : cases) {
    WorkFolder folder;
    prepareFolder(folder);
    const ProgramResult result =
        runProgramIn(folder, KORVAN_BIN, {},
                     withoutCaptureDevice(
                         {{"KOR_CARD", c.card}, {"KOR_KEYS", " s{WAIT:2000}{SNAP:shown.png}en"}}));
    EXPECT_EQ(result.exitCode, c.exitCode) << c.card << ": " << result.err;
    const std::string word = std::string(c.card).substr(5);
    EXPECT_EQ(result.err.rfind("KOR_CARD: \"" + word +
                                   "\": the default capture device cannot be "
                                   "opened",
                               0),
              0u)
        << result.err;
    if (c.told == nullptr) continue;
    const std::string told = c.told;
    ASSERT_GE(result.err.size(), told.size());
    EXPECT_EQ(result.err.substr(result.err.size() - told.size()), told);
    const std::string readout = panelText(korvanSnapshot(folder, "shown.png"), 93, 32, 26);
    EXPECT_EQ(readout.substr(0, 5), "Max: ") << readout;
    EXPECT_NE(readout.find("-6.0"), std::string::npos) << readout;
    EXPECT_NE(readout.find("@  1000"), std::string::npos) << readout;
  }
}

// As the desktop's launcher starts it: the window's title and the top row of
// its picture say what is measured; the snapshot keeps the program's screen.
TEST(KorvanLiveFallback, TheWindowSaysThatTheBuiltInSignalIsMeasured) {
  SKIP_WITHOUT_X_TOOLS();
  VirtualScreen screen(1366, 768);
  ASSERT_TRUE(screen.running());
  WorkFolder folder;
  prepareFolder(folder);
  const std::string notice = "no capture device: measuring noise:pink:0.05+sine:1000:0.2 instead";
  std::string title;
  PngImage grabbed;
  // Looked at once the snapshot is written: the notice holds from then until
  // the program ends, however late a loaded machine shows the window.
  std::atomic<bool> ended = false;
  std::thread look([&] {
    const std::string window = screen.waitForWindow("KORVAN.*", 30);
    const std::filesystem::path snapped = folder.path() / "still.png";
    while (!window.empty() && !ended && grabbed.width == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::error_code error;
      if (!std::filesystem::exists(snapped, error)) continue;
      title = screen.run("xdotool getwindowname " + window);
      screen.grabWindow(window, grabbed);
    }
  });
  auto environment =
      withoutCaptureDevice(windowEnvironment(screen, " {WAIT:3000}{SNAP:still.png}{WAIT:2000}en"));
  environment["KOR_CARD"] = "sb16 line=live|noise:pink:0.05+sine:1000:0.2";
  const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {}, environment);
  ended = true;
  look.join();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(title, "KORVAN - " + notice + "\n");
  ASSERT_EQ(grabbed.width, 640);
  ASSERT_EQ(grabbed.height, 480);
  // The top row: red, with the notice's letters in white; below it the program's screen.
  int red = 0, white = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 640; ++x) {
      red += grabbed.at(x, y) == paletteColor(4);
      white += grabbed.at(x, y) == paletteColor(15);
    }
  EXPECT_EQ(red + white, 640 * 16);
  EXPECT_GT(white, 0);
  EXPECT_NE(grabbed.at(0, 20), paletteColor(4));
  PngImage still;
  ASSERT_TRUE(readPngImage((folder.path() / "still.png").string(), still));
  EXPECT_NE(still.at(0, 0), paletteColor(4)) << "the snapshot is the program's own screen";
}

}  // namespace
