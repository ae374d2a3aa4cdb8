// The window as the PC's whole monitor: every program's text screens show
// in it, cell by cell as the console holds them, and the X server shows
// them scaled into the window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenarios/korpick_fixture.h"
#include "tests/scenarios/window_run.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/text_cells.h"
#include "tests/support/platform/window_picture.h"

namespace {

void writeBlasterEnv(const WorkFolder& folder) {
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
}

struct TextScreenCase {
  const char* what;
  const char* title;  // the window's
  std::string program;
  std::vector<std::string> args;
  std::function<void(const WorkFolder&)> prepare;
  const char* firstRowStart;  // what the screen's first rows begin with, to know it is the one
};

const TextScreenCase textScreens[] = {
    {"KORSET's introduction",
     "KORSET",
     KORSET_BIN,
     {},
     [](const WorkFolder&) {},
     "THIS PROGRAM WILL HELP YOU"},
    {"KORPICK's list",
     "KORPICK",
     KORPICK_BIN,
     {},
     [](const WorkFolder& folder) { korpick::writeNumberedFiles(folder, 4); },
     ""},
    {"KORVAN's option help", "KORVAN", KORVAN_BIN, {"-?"}, writeBlasterEnv, ""},
    {"the calibration's introduction", "KORVAN", KORVAN_BIN, {"-c"}, writeBlasterEnv, ""},
    {"the impedance mode's introduction", "KORVAN", KORVAN_BIN, {"-i"}, writeBlasterEnv, ""},
};

// Some row of the screen holds text, so a blank window cannot pass for it.
bool holdsText(const std::vector<std::string>& rows) {
  for (const std::string& row : rows)
    if (row.find_first_not_of(' ') != std::string::npos) return true;
  return false;
}

TEST(WindowTextMode, EveryProgramsTextScreenShowsInTheWindow) {
  SKIP_WITHOUT_X_TOOLS();
  for (const TextScreenCase& c : textScreens) {
    VirtualScreen screen(1366, 768);
    ASSERT_TRUE(screen.running());
    WorkFolder folder;
    c.prepare(folder);
    // The window is grabbed once the snapshot is written: the picture stands
    // from then until the program ends, however late a loaded machine shows
    // the window.
    PngImage grabbed;
    std::atomic<bool> ended = false;
    std::thread look([&] {
      const std::string window = screen.waitForWindow(c.title, 30);
      const std::filesystem::path snapped = folder.path() / "text.png";
      while (!window.empty() && !ended && grabbed.width == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::error_code error;
        if (std::filesystem::exists(snapped, error)) screen.grabWindow(window, grabbed);
      }
    });
    // The snapshot while the screen waits for a key; then the script runs
    // out, so the console at the end is the one of the snapshot.
    auto environment = windowEnvironment(screen, "{WAIT:1500}{SNAP:text.png}{WAIT:1500}");
    environment["BLASTER"] = "A220";
    environment["KOR_SNAPSHOT"] = (folder.path() / "end.png").string();
    const ProgramResult result = runProgramIn(folder, c.program, c.args, environment);
    ended = true;
    look.join();
    EXPECT_EQ(result.exitCode, 3) << c.what << ": " << result.err;
    EXPECT_TRUE(holdsText(result.screenRows())) << c.what;
    EXPECT_EQ(result.screenRows()[0].rfind(c.firstRowStart, 0), 0u) << c.what;
    PngImage snapshot;
    ASSERT_TRUE(readPngImage((folder.path() / "text.png").string(), snapshot)) << c.what;
    EXPECT_EQ(textCellsNotShown(snapshot, result.screenRows(), result.attributeRows()),
              std::vector<std::string>{})
        << c.what;
    // The snapshot at the end is the text screen too: graphics never came.
    PngImage atEnd;
    ASSERT_TRUE(readPngImage((folder.path() / "end.png").string(), atEnd)) << c.what;
    EXPECT_EQ(atEnd.pixels, snapshot.pixels) << c.what;
    // The window opened at 640 x 480 on this screen: the 400 rows stretched
    // to the monitor's 4:3 as a VGA monitor shows them.
    ASSERT_EQ(grabbed.width, 640) << c.what;
    ASSERT_EQ(grabbed.height, 480) << c.what;
    EXPECT_EQ(windowPictureFaults(grabbed, snapshot), "") << c.what;
  }
}

// F12 writes each program's own snapshot of what the monitor shows, and
// the program goes on waiting where it was: the key never reached it.
TEST(WindowTextMode, FTwelveWritesTheProgramsSnapshotAndIsNoKey) {
  SKIP_WITHOUT_X_TOOLS();
  struct Case {
    const char* title;
    std::string program;
    std::function<void(const WorkFolder&)> prepare;
    const char* keys;
    int snapshotHeight;      // 400: the text screen, 480: graphics
    const char* stillShows;  // how row 1 begins at the end: any key would have moved on
  };
  const Case cases[] = {
      {"KORSET", KORSET_BIN, [](const WorkFolder&) {}, "{WAIT:5000}", 400,
       "THIS PROGRAM WILL HELP YOU"},
      {"KORPICK", KORPICK_BIN,
       [](const WorkFolder& folder) { korpick::writeNumberedFiles(folder, 2); }, "{WAIT:5000}", 400,
       ""},
      // The first key closes the info box: the main menu in graphics mode.
      {"KORVAN", KORVAN_BIN, writeBlasterEnv, " {WAIT:5000}", 480, ""},
  };
  for (const Case& c : cases) {
    VirtualScreen screen(1366, 768);
    ASSERT_TRUE(screen.running());
    WorkFolder folder;
    c.prepare(folder);
    std::thread press([&] {
      const std::string window = screen.waitForWindow(c.title, 30);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      if (!window.empty()) screen.run("xdotool key --window " + window + " F12");
    });
    auto environment = windowEnvironment(screen, c.keys);
    environment["BLASTER"] = "A220";
    const ProgramResult before = runProgramIn(folder, c.program, {}, environment);
    press.join();
    EXPECT_EQ(before.exitCode, 3) << c.title << ": the script ran out where it waited; "
                                  << before.err;
    const std::string name = std::string(c.title) + "-001.png";
    PngImage snapshot;
    ASSERT_TRUE(readPngImage((folder.path() / name).string(), snapshot)) << name;
    EXPECT_EQ(snapshot.width, 640) << name;
    EXPECT_EQ(snapshot.height, c.snapshotHeight) << name;
    if (c.snapshotHeight == 400) {
      EXPECT_EQ(textCellsNotShown(snapshot, before.screenRows(), before.attributeRows()),
                std::vector<std::string>{})
          << name;
    }
    EXPECT_FALSE(folder.exists(std::string(c.title) + "-002.png")) << name;
    EXPECT_EQ(before.screenRows()[0].rfind(c.stillShows, 0), 0u) << name;
  }
}

// Keys typed into the window reach the text screens as the keyboard's:
// the highlight of KORPICK's list moves as it does for the key in a script.
TEST(WindowTextMode, KeysTypedIntoTheWindowReachTheTextScreens) {
  SKIP_WITHOUT_X_TOOLS();
  VirtualScreen screen(1366, 768);
  ASSERT_TRUE(screen.running());
  WorkFolder typed, scripted;
  korpick::writeNumberedFiles(typed, 4);
  korpick::writeNumberedFiles(scripted, 4);
  std::thread press([&] {
    const std::string window = screen.waitForWindow("KORPICK", 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (!window.empty()) screen.run("xdotool key --window " + window + " Down");
  });
  const ProgramResult inWindow =
      runProgramIn(typed, KORPICK_BIN, {}, windowEnvironment(screen, "{WAIT:2000}"));
  press.join();
  const ProgramResult byScript = runProgramIn(scripted, KORPICK_BIN, {}, {{"KOR_KEYS", "{DOWN}"}});
  EXPECT_EQ(inWindow.exitCode, 3) << inWindow.err;
  EXPECT_EQ(byScript.exitCode, 3) << byScript.err;
  EXPECT_EQ(inWindow.screen, byScript.screen);
  EXPECT_EQ(inWindow.attributes, byScript.attributes);
  const ProgramResult untouched = runProgramIn(scripted, KORPICK_BIN, {}, {{"KOR_KEYS", ""}});
  EXPECT_NE(untouched.attributes, byScript.attributes) << "the key moves the highlight";
}

}  // namespace
