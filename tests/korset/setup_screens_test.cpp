// The two waits: any key, and y/n with everything else passed over.
#include "korset/setup_screens.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/keyboard.h"

namespace {

void pushKeys(std::initializer_list<std::uint8_t> bytes) {
  useKeyScript("");
  for (std::uint8_t b : bytes) keyboardPushFromWindow(b);
}

TEST(SetupKeys, AnyKeyTakesBothBytesOfAnExtendedKey) {
  // An extended key whose scan code is the byte of 'n' (Alt+F7), then Y.
  pushKeys({0, 'n', 'Y'});
  waitForAnyKey();
  EXPECT_EQ(waitForYesNo(), 1);
}

TEST(SetupKeys, YesNoPassesOverOtherKeysAndExtendedOnes) {
  struct Case {
    std::initializer_list<std::uint8_t> keys;
    int answer;
  };
  const Case cases[] = {
      {{'y'}, 1},
      {{'N'}, 0},
      {{'x', 13, 27, '1', 'n'}, 0},
      {{0, 'y', 'N'}, 0},  // Alt+2 has the scan code of 'y'
      {{0, 0x3B, 'q', 'Y'}, 1},
  };
  for (const auto& c : cases) {
    pushKeys(c.keys);
    EXPECT_EQ(waitForYesNo(), c.answer);
  }
  useKeyScript("");
}

}  // namespace
