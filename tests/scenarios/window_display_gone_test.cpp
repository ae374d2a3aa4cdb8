// The X server going away under a program's window: the program says so in
// its own line and ends with its own exit code, and leaves no core.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tests/scenarios/korpick_fixture.h"
#include "tests/scenarios/korshow_fixture.h"
#include "tests/scenarios/window_run.h"
#include "tests/support/common/program_run.h"

namespace {

constexpr int displayGoneExitCode = 5;

TEST(WindowDisplayGone, EveryProgramEndsWithItsOwnLine) {
  SKIP_WITHOUT_X_TOOLS();
  struct Case {
    const char* title;
    std::string program;
    std::vector<std::string> args;
    std::function<void(const WorkFolder&)> prepare;
  };
  const Case cases[] = {
      // In the main menu with the level meter running, and in text screens.
      {"KORVAN",
       KORVAN_BIN,
       {},
       [](const WorkFolder& folder) {
         folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
       }},
      {"KORSET", KORSET_BIN, {}, [](const WorkFolder&) {}},
      {"KORPICK",
       KORPICK_BIN,
       {},
       [](const WorkFolder& folder) { korpick::writeNumberedFiles(folder, 2); }},
      {"KORSHOW",
       KORSHOW_BIN,
       {"F001.OCT"},
       [](const WorkFolder& folder) { folder.write("F001.OCT", korshow::impedanceFile("Box")); }},
  };
  for (const Case& c : cases) {
    VirtualScreen screen(1366, 768);
    ASSERT_TRUE(screen.running());
    const std::string name = screen.display();
    WorkFolder folder;
    c.prepare(folder);
    bool shown = false;
    std::thread end([&] {
      shown = !screen.waitForWindow(c.title, 60).empty();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      screen.stop();
    });
    // The first key closes KORVAN's info box; the wait outlasts the server.
    const ProgramResult result =
        runProgramIn(folder, c.program, c.args, windowEnvironment(screen, " {WAIT:120000}"), 90);
    end.join();
    EXPECT_TRUE(shown) << c.title;
    EXPECT_EQ(result.exitCode, displayGoneExitCode) << c.title << ": " << result.err;
    EXPECT_NE(result.err.find(std::string(c.title) + ": the display went away: " + name + "\n"),
              std::string::npos)
        << c.title << ": " << result.err;
    EXPECT_EQ(result.err.find("X connection"), std::string::npos) << c.title << ": " << result.err;
    EXPECT_FALSE(folder.exists("core")) << c.title;
  }
}

}  // namespace
