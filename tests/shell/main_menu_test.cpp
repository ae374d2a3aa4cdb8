#include "analyser/shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/peak_hold.h"
#include "analyser/screen_layout.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "tests/support/analyser/plain_menu_keys.h"
#include "tests/support/analyser/screen_check.h"

namespace {

// The main screen's peak hold, as KORVAN's main owns it; each test starts
// with it off.
PeakHold hold;

class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    hold = PeakHold{};
    useKeyScript("");
    ASSERT_EQ(initGraphicsMode(), 0);
    paintScreen(panelColor);
    setProgramDefaults();
    setup.averageOnce = 1;
    showCommandLine("untouched");
  }
  void TearDown() override {
    useKeyScript("");
    closeGraphicsMode();
  }
  static void keys(const std::string& script) { ASSERT_EQ(useKeyScript(script), ""); }
};

TEST_F(MainMenu, EitherCaseOfEEndsTheLoopAtOnce) {
  for (const char* script : {"ez", "Ez"}) {
    keys(script);
    mainMenu(hold, plainKeys);
    ASSERT_TRUE(keyWaiting());
    EXPECT_EQ(readKeyByte(), 'z');
    EXPECT_TRUE(fieldShows(80, 479, 69, "untouched"));
  }
}

TEST_F(MainMenu, OtherKeysAndExtendedKeysDoNothing) {
  // The scan codes of RIGHT, DEL, PGUP and HOME are M, S, I and G.
  keys("xq1{RIGHT}{DEL}{PGUP}{HOME}{F1}{ESC}{ENTER}ez");
  mainMenu(hold, plainKeys);
  EXPECT_EQ(readKeyByte(), 'z');
  EXPECT_TRUE(fieldShows(80, 479, 69, "untouched"));
  EXPECT_TRUE(fieldShows(0, 447, 8, ""));
}

TEST_F(MainMenu, AfterEachActionTheMainPromptIsWritten) {
  // A measurement of no blocks: only its fields change.
  setup.maxAverages = 0;
  keys("Sez");
  mainMenu(hold, plainKeys);
  EXPECT_EQ(readKeyByte(), 'z');
  EXPECT_TRUE(fieldShows(80, 479, 69, mainPrompt));
  EXPECT_TRUE(fieldShows(0, 447, 8, "Start"));
  EXPECT_TRUE(fieldShows(240, 463, 9, " 0 of  0"));
}

// 'l' shows the level readout beside the plot; a second 'l' takes it away.
TEST_F(MainMenu, LevelMeterKeyShowsAndTakesAwayTheReadout) {
  auto readoutPixels = [] {
    int n = 0;
    for (int y = 44; y <= 196; ++y)
      for (int x = 550; x <= 610; ++x) n += pixelAt(x, y) != panelColor;
    return n;
  };
  ASSERT_EQ(readoutPixels(), 0);
  keys("lez");
  mainMenu(hold, plainKeys);
  EXPECT_EQ(readKeyByte(), 'z');
  EXPECT_TRUE(fieldShows(552, 76, 7, "LAF"));
  paintScreen(panelColor);
  keys("llez");
  mainMenu(hold, plainKeys);
  EXPECT_EQ(readKeyByte(), 'z');
  EXPECT_EQ(readoutPixels(), 0);
}

}  // namespace
