#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keyboard.h"

namespace {

namespace fs = std::filesystem;

// The display's environment for one test, restored afterwards.
class DisplayEnvironment : public ::testing::Test {
 protected:
  static constexpr const char* names[] = {"KOR_DISPLAY", "KOR_KEYS", "DISPLAY", "WAYLAND_DISPLAY",
                                          "SDL_VIDEODRIVER"};
  void SetUp() override {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    // SDL's dummy video driver gives a real window without a screen.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    keyboardResetForTest();
  }
  void TearDown() override {
    displayClose();
    keyboardResetForTest();
    for (std::size_t i = 0; i < saved.size(); ++i) {
      if (saved[i])
        setenv(names[i], saved[i]->c_str(), 1);
      else
        unsetenv(names[i]);
    }
  }
  // Opens a window on SDL's dummy driver; true when one opened.
  static bool openWindow(const char* title = "KORVAN") {
    setenv("KOR_DISPLAY", "window", 1);
    displayOpen(title);
    return displayIsWindow();
  }
  // Lets the refresh interval pass, then refreshes: events are handled.
  static void refreshNow() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    displayRefresh();
  }
  static void pushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }
  std::vector<std::optional<std::string>> saved;
};

TEST_F(DisplayEnvironment, ChoosesWindowOrHeadless) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> environment;
    bool window;
  };
  const std::vector<Case> cases = {
      {{}, false},
      {{{"DISPLAY", ":0"}}, true},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"DISPLAY", ":0"}, {"KOR_DISPLAY", "headless"}}, false},
      {{{"DISPLAY", ":0"}, {"KOR_KEYS", "x"}}, false},
      {{{"KOR_KEYS", "x"}, {"KOR_DISPLAY", "window"}}, true},
      {{{"KOR_DISPLAY", "window"}}, true},
  };
  for (const Case& c : cases) {
    for (const auto& [name, value] : c.environment) setenv(name, value, 1);
    displayOpen("KORVAN");
    EXPECT_EQ(displayIsWindow(), c.window) << c.environment.size();
    displayRefresh();  // harmless either way
    displayClose();
    for (const auto& entry : c.environment) unsetenv(entry.first);
  }
}

TEST_F(DisplayEnvironment, WindowKeysReachTheKeyboardAsDosCodes) {
  ASSERT_TRUE(openWindow());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "a?");
  SDL_PushEvent(&text);
  pushKey(SDLK_UP);
  pushKey(SDLK_RETURN);
  pushKey(SDLK_F10);
  refreshNow();
  std::vector<std::uint8_t> keys;
  while (keyWaiting()) keys.push_back(readKeyByte());
  EXPECT_EQ(keys, (std::vector<std::uint8_t>{'a', '?', 0, 0x48, 13, 0, 0x44}));
}

TEST_F(DisplayEnvironment, PrintScreenWritesTheNextFreeSnapshot) {
  fs::path folder = fs::temp_directory_path() / ("kor-prtsc-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  {
    std::FILE* f = std::fopen("KORVAN-001.png", "wb");
    std::fclose(f);
  }
  ASSERT_TRUE(openWindow());
  pushKey(SDLK_PRINTSCREEN);
  refreshNow();
  pushKey(SDLK_PRINTSCREEN);
  refreshNow();
  EXPECT_EQ(fs::file_size("KORVAN-001.png"), 0u);
  EXPECT_GT(fs::file_size("KORVAN-002.png"), 0u);
  EXPECT_TRUE(fs::exists("KORVAN-003.png"));
  EXPECT_FALSE(keyWaiting());
  fs::current_path(previous);
  fs::remove_all(folder);
}

// Each program's snapshots carry its own name.
TEST_F(DisplayEnvironment, PrintScreenNamesTheProgram) {
  fs::path folder = fs::temp_directory_path() / ("kor-prtsc-show-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  ASSERT_TRUE(openWindow("KORSHOW"));
  pushKey(SDLK_PRINTSCREEN);
  refreshNow();
  EXPECT_TRUE(fs::exists("KORSHOW-001.png"));
  EXPECT_FALSE(fs::exists("KORVAN-001.png"));
  fs::current_path(previous);
  fs::remove_all(folder);
}

TEST_F(DisplayEnvironment, CloseButtonEndsTheProgramAtOnce) {
  ASSERT_TRUE(openWindow());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  int code = -1;
  try {
    refreshNow();
  } catch (const ProgramEnd& end) {
    code = end.code;
  }
  EXPECT_EQ(code, 0);
}

}  // namespace
