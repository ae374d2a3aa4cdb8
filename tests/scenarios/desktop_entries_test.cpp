// The desktop entries as a desktop starts them: installed into a prefix of
// their own, launched by gio (as GNOME's menus and file managers do) and by
// dex (as plain window managers do) on an X server of the test's own, with
// a home folder of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenarios/installed_prefix.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/raw_tone.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/scenarios/window_run.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/sound_server.h"

namespace {

namespace fs = std::filesystem;

// The value of key in a desktop entry's text, "" when it has none.
std::string entryValue(const std::string& entry, const std::string& key) {
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

bool waitFor(const std::function<bool()>& done, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// A spectrum file measured by KORVAN in folder (which gets a BLASTER.ENV).
void measure(const WorkFolder& folder, const std::string& name, const std::string& source) {
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  const ProgramResult measured = runProgramIn(
      folder, KORVAN_BIN, {"-o3"},
      {{"KOR_KEYS", "{ENTER}{ENTER} s{WAIT:2000}fs" + name + "{ENTER}" + name + "{ENTER}ey"},
       {"KOR_CARD", "sb16 line=" + source}});
  ASSERT_EQ(measured.exitCode, 0) << measured.err;
  ASSERT_TRUE(folder.exists(name + ".OCT")) << name;
}

class DesktopEntries : public InstalledPrefixTest {
 protected:
  void TearDown() override { endLaunchedPrograms(); }

  static fs::path entryPath(const std::string& program) {
    return at("share/applications/org.korvansuite." + program + ".desktop");
  }
  static std::string entry(const std::string& program) { return fileText(entryPath(program)); }

  // Starts the X server (skips without one) and the launcher tool.
  void startScreen(const std::string& tool) {
    SKIP_WITHOUT_X_TOOLS();
    if (toolPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    screen = std::make_unique<VirtualScreen>(1024, 768);
    if (!screen->running()) GTEST_SKIP() << "Xvfb did not start";
  }

  // The environment of a desktop session: the test's X server and home
  // folder, no session bus, the key script keys.
  std::map<std::string, std::string> session(const std::string& keys) const {
    std::map<std::string, std::string> env = windowEnvironment(*screen, keys);
    env["KOR_CARD"] = "";
    env["HOME"] = home.path().string();
    env["XDG_DATA_HOME"] = (home.path() / ".local/share").string();
    env["XDG_CONFIG_HOME"] = (home.path() / ".config").string();
    env["DBUS_SESSION_BUS_ADDRESS"] = "";
    return env;
  }

  // gio launch ENTRY FILES... or dex ENTRY: the launching tool ends at once,
  // the program it starts goes on.
  ProgramResult launch(const std::string& tool, const std::string& program,
                       const std::vector<std::string>& files,
                       std::map<std::string, std::string> env) const {
    std::vector<std::string> args;
    if (tool == "gio") args.push_back("launch");
    args.push_back(entryPath(program).string());
    args.insert(args.end(), files.begin(), files.end());
    return runProgramIn(home, toolPath(tool), args, env, 30);
  }

  // The id of a window of class, waiting up to seconds; "" if none came.
  std::string windowOfClass(const std::string& windowClass, int seconds) const {
    std::string found;
    waitFor(
        [&] {
          std::istringstream ids(screen->run("xdotool search --class '^" + windowClass + "$'"));
          return static_cast<bool>(ids >> found);
        },
        seconds);
    return found;
  }

  bool windowGoes(const std::string& windowClass, int seconds) const {
    return waitFor(
        [&] { return screen->run("xdotool search --class '^" + windowClass + "$'").empty(); },
        seconds);
  }

  // What a launch left running (its key script not used up) is ended.
  void endLaunchedPrograms() {
    if (!screen) return;
    for (const char* windowClass : {"korvan", "korshow", "korpick", "korset"}) {
      std::istringstream ids(
          screen->run("xdotool search --class '^" + std::string(windowClass) + "$'"));
      for (std::string id; ids >> id;) {
        const int pid = std::atoi(screen->run("xdotool getwindowpid " + id).c_str());
        if (pid > 0) kill(pid, SIGTERM);
      }
    }
    screen.reset();
  }

  fs::path project() const { return home.path() / "KORVAN"; }

  // The strongest band KORVAN's readout names on a snapshot in the project folder.
  double readoutHz(const std::string& name) const {
    return readoutOf(korvanSnapshot(home, "KORVAN/" + name)).hz;
  }

  // KORVAN accepts the live|SOURCE form of KOR_CARD.
  static bool takesLiveFallback() {
    WorkFolder folder;
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    return runProgramIn(folder, KORVAN_BIN, {},
                        {{"KOR_CARD", "sb16 line=live|silence"}, {"KOR_KEYS", ""}})
               .exitCode != 2;
  }

  WorkFolder home;
  std::unique_ptr<VirtualScreen> screen;
};

// Exec names the installed launcher by its absolute path, no shell line;
// the window's class is the one the entry names; dex takes the entries.
TEST_F(DesktopEntries, NameTheirInstalledLauncherAndTheirWindowsClass) {
  SKIP_WITHOUT("dex");
  for (const char* program : {"korvan", "korshow"}) {
    SCOPED_TRACE(program);
    const std::string text = entry(program);
    const std::string exec = entryValue(text, "Exec");
    const std::string launcher = exec.substr(0, exec.find(' '));
    EXPECT_EQ(launcher, at("libexec/korvan-suite/" + std::string(program) + "-desktop").string());
    EXPECT_EQ(access(launcher.c_str(), X_OK), 0);
    EXPECT_EQ(exec.find_first_of("\"'\\;&|"), std::string::npos) << exec;
    EXPECT_EQ(entryValue(text, "StartupWMClass"), program);
    WorkFolder folder;
    const ProgramResult dry = runProgramIn(folder, toolPath("dex"), {"-d", entryPath(program)}, {});
    EXPECT_EQ(dry.exitCode, 0) << dry.out << dry.err;
    EXPECT_NE((dry.out + dry.err).find("Executing command: " + launcher), std::string::npos)
        << dry.out << dry.err;
  }
  // The launchers name the installed programs by their absolute paths.
  const std::string korvan = fileText(at("libexec/korvan-suite/korvan-desktop"));
  EXPECT_NE(korvan.find("'" + at("bin/korvan").string() + "'"), std::string::npos);
  const std::string korshow = fileText(at("libexec/korvan-suite/korshow-desktop"));
  EXPECT_NE(korshow.find("'" + at("bin/korshow").string() + "'"), std::string::npos);
}

// The menu's KORVAN: the project folder made, KORSET run there once, the
// window of the entry's class, measuring the default capture device: the
// test's own sound server plays 250 Hz into it.
TEST_F(DesktopEntries, KorvanMeasuresTheDefaultCaptureDeviceInTheProjectFolder) {
  startScreen("gio");
  for (const char* tool : {"pulseaudio", "pactl", "pacat"})
    if (!programOnPath(tool)) GTEST_SKIP() << tool << " is not installed";
  if (!takesLiveFallback()) GTEST_SKIP() << "this KORVAN does not take KOR_CARD's live|SOURCE";
  SoundServer server(home.path() / "pulse");
  if (!server.running()) GTEST_SKIP() << "the PulseAudio server did not start here";
  const std::string tone = (home.path() / "tone.raw").string();
  writeRawTone(tone, 250, 16384, 30);  // half full scale
  ASSERT_TRUE(server.playTone(tone));
  std::map<std::string, std::string> env = session("{ENTER}{ENTER} s{WAIT:2500}{SNAP:live.png}en");
  env["SDL_AUDIODRIVER"] = "pulseaudio";
  env["PULSE_SERVER"] = server.address();
  env["XDG_RUNTIME_DIR"] = server.folder();
  const ProgramResult launched = launch("gio", "korvan", {}, env);
  ASSERT_EQ(launched.exitCode, 0) << launched.err;
  EXPECT_NE(windowOfClass("korvan", 60), "");
  ASSERT_TRUE(waitFor([&] { return fs::exists(project() / "live.png"); }, 60));
  EXPECT_TRUE(windowGoes("korvan", 60));
  EXPECT_TRUE(fs::exists(project() / "BLASTER.ENV"));
  EXPECT_NEAR(readoutHz("live.png"), 250, 30);
}

// Without any capture device KORVAN still opens, says so in its title and
// measures the built-in signal (its strongest band the 1 kHz tone); a
// BLASTER.ENV already in the project folder is kept.
TEST_F(DesktopEntries, KorvanWithoutACaptureDeviceMeasuresTheBuiltInSignal) {
  startScreen("dex");
  if (!takesLiveFallback()) GTEST_SKIP() << "this KORVAN does not take KOR_CARD's live|SOURCE";
  fs::create_directories(project());
  const std::string blaster = blasterEnvText(0x220, 0x220, 4.05, 1, 5);
  std::ofstream(project() / "BLASTER.ENV", std::ios::binary) << blaster;
  std::map<std::string, std::string> env = session("{ENTER}{ENTER} s{WAIT:2500}{SNAP:none.png}en");
  env["SDL_AUDIODRIVER"] = "pulseaudio";
  env["PULSE_SERVER"] = "unix:" + (home.path() / "no-server").string();
  const ProgramResult launched = launch("dex", "korvan", {}, env);
  ASSERT_EQ(launched.exitCode, 0) << launched.err;
  const std::string window = windowOfClass("korvan", 60);
  ASSERT_NE(window, "");
  // Said where a menu's user sees it: the window's title.
  std::string title;
  EXPECT_TRUE(waitFor(
      [&] {
        title = screen->run("xdotool getwindowname " + window);
        return title.find("no capture device") != std::string::npos;
      },
      10))
      << title;
  ASSERT_TRUE(waitFor([&] { return fs::exists(project() / "none.png"); }, 60));
  EXPECT_TRUE(windowGoes("korvan", 60));
  EXPECT_EQ(fileText(project() / "BLASTER.ENV"), blaster);
  EXPECT_NEAR(readoutHz("none.png"), 1000, 30);
}

// Today's part of the menu's KORVAN: a home folder without the project
// folder gets it, with the BLASTER.ENV KORSET writes for the card.
TEST_F(DesktopEntries, KorvanMakesTheProjectFolderAndRunsKorsetThereOnce) {
  startScreen("dex");
  const ProgramResult launched = launch("dex", "korvan", {}, session("{ENTER}{ENTER} en"));
  ASSERT_EQ(launched.exitCode, 0) << launched.err;
  ASSERT_TRUE(waitFor([&] { return fs::exists(project() / "BLASTER.ENV"); }, 60));
  EXPECT_NE(fileText(project() / "BLASTER.ENV").find("A220"), std::string::npos);
}

// A file manager's KORSHOW: the files it hands over, shown from their own
// folder, each named by its own name (the table's header names them).
TEST_F(DesktopEntries, KorshowShowsTheFilesAFileManagerHandsOverByTheirNames) {
  startScreen("gio");
  WorkFolder measured;
  measure(measured, "ROOM", "sine:1000:0.3");
  measure(measured, "SPK", "sine:100:0.1");
  const ProgramResult launched =
      launch("gio", "korshow",
             {(measured.path() / "ROOM.OCT").string(), (measured.path() / "SPK.OCT").string()},
             session("{WAIT:3000}xboth{ENTER}e"));
  ASSERT_EQ(launched.exitCode, 0) << launched.err;
  EXPECT_NE(windowOfClass("korshow", 60), "");
  ASSERT_TRUE(waitFor([&] { return measured.exists("BOTH.TXT"); }, 60));
  EXPECT_TRUE(windowGoes("korshow", 60));
  const std::string table = measured.read("BOTH.TXT");
  EXPECT_EQ(table.substr(0, table.find("\r\n")), "Frequency [Hz]\tROOM.OCT\tSPK.OCT");
}

// The menu's KORSHOW without files: KORPICK offers the project folder's
// spectrum files (any case of .OCT, names longer than its fields), KORSHOW
// shows the ones picked; the project's own octlist and disp.bat stay.
TEST_F(DesktopEntries, KorshowWithoutFilesShowsWhatKorpickPicksFromTheProjectFolder) {
  startScreen("dex");
  WorkFolder measured;
  measure(measured, "ROOM", "sine:1000:0.3");
  fs::create_directories(project());
  for (const char* name : {"A.oct", "LOUDSPEAKER_LEFT.OCT", "ROOM.OCT", "ZZ.OCT"})
    fs::copy_file(measured.path() / "ROOM.OCT", project() / name);
  std::ofstream(project() / "octlist", std::ios::binary) << "MINE.OCT\r\n";
  std::ofstream(project() / "notes.txt") << "not a spectrum file\n";
  // KORPICK marks the second and third entries; KORSHOW then writes its table.
  const ProgramResult launched =
      launch("dex", "korshow", {}, session("{DOWN} {DOWN} {WAIT:3000}xpicked{ENTER}e"));
  ASSERT_EQ(launched.exitCode, 0) << launched.err;
  EXPECT_NE(windowOfClass("korshow", 60), "");
  ASSERT_TRUE(waitFor([&] { return fs::exists(project() / "PICKED.TXT"); }, 60));
  EXPECT_TRUE(windowGoes("korshow", 60));
  const std::string table = fileText(project() / "PICKED.TXT");
  EXPECT_EQ(table.substr(0, table.find("\r\n")), "Frequency [Hz]\tLOUDSPEAKER_LEFT.OCT\tROOM.OCT");
  EXPECT_EQ(fileText(project() / "octlist"), "MINE.OCT\r\n");
  EXPECT_FALSE(fs::exists(project() / "disp.bat"));
}

// The MIME type of spectrum files: a file manager finds .OCT files to be
// one (by name and by content) and offers KORSHOW for them.
TEST_F(DesktopEntries, SpectrumFilesHaveAMimeTypeThatOffersKorshow) {
  for (const char* tool : {"update-mime-database", "update-desktop-database", "gio"})
    if (toolPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  // A copy of the prefix's data folder, so the caches stay out of the prefix.
  const fs::path data = home.path() / "share";
  fs::copy(at("share"), data, fs::copy_options::recursive);
  ASSERT_EQ(
      runProgramIn(home, toolPath("update-mime-database"), {(data / "mime").string()}, {}).exitCode,
      0);
  ASSERT_EQ(runProgramIn(home, toolPath("update-desktop-database"),
                         {(data / "applications").string()}, {})
                .exitCode,
            0);
  WorkFolder measured;
  measure(measured, "ROOM", "sine:1000:0.3");
  fs::copy_file(measured.path() / "ROOM.OCT", measured.path() / "room.txt");
  const std::map<std::string, std::string> env = {
      {"XDG_DATA_DIRS", data.string()},
      {"XDG_DATA_HOME", (home.path() / "nothing").string()},
      {"HOME", home.path().string()},
      {"DBUS_SESSION_BUS_ADDRESS", ""}};
  for (const char* name : {"ROOM.OCT", "room.txt"}) {
    const ProgramResult type = runProgramIn(
        home, toolPath("gio"),
        {"info", "-a", "standard::content-type", (measured.path() / name).string()}, env);
    EXPECT_NE(type.out.find("standard::content-type: text/x-korvan-spectrum"), std::string::npos)
        << name << type.out << type.err;
  }
  const ProgramResult apps =
      runProgramIn(home, toolPath("gio"), {"mime", "text/x-korvan-spectrum"}, env);
  EXPECT_NE(apps.out.find("org.korvansuite.korshow.desktop"), std::string::npos)
      << apps.out << apps.err;
}

}  // namespace
