/*
 * Shows messages through scripted RETURN keys and reads the last piece back from the screen. The
 * spare z at the end of a script proves that the number of pieces matched the number of RETURN
 * keys.
 */
#include "analyser/long_message.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "tests/support/analyser/screen_check.h"

namespace {

class LongMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    useKeyScript("");
    ASSERT_EQ(initGraphicsMode(), 0);
  }
  void TearDown() override {
    useKeyScript("");
    closeGraphicsMode();
  }
};

TEST_F(LongMessage, PiecesBreakAtBlanksAndEachWaitsForReturn) {
  // Three pieces: each takes one RETURN, other keys are passed over.
  ASSERT_EQ(useKeyScript("{ENTER}x{ENTER}{ENTER}z"), "");
  // The 69-column line less the 23 characters of the blank and prompt leaves 46 for text. The
  // breaks fall after "DMA" and after "in", as the next word would not fit.
  showLongMessage(
      "The sound card did not complete the DMA transfer! Check the DMA channels in "
      "BLASTER.ENV or run program KORSET again!");
  EXPECT_TRUE(
      fieldShows(80, 479, 69, "BLASTER.ENV or run program KORSET again! Continue with <RETURN>"));
  ASSERT_TRUE(keyWaiting());
  EXPECT_EQ(readKeyByte(), 'z');
}

TEST_F(LongMessage, ShortTextIsOnePiece) {
  ASSERT_EQ(useKeyScript("{ENTER}z"), "");
  showLongMessage("No card!");
  EXPECT_TRUE(fieldShows(80, 479, 69, "No card! Continue with <RETURN>"));
  EXPECT_EQ(readKeyByte(), 'z');
}

TEST_F(LongMessage, AWordLongerThanAPieceIsCut) {
  ASSERT_EQ(useKeyScript("{ENTER}{ENTER}z"), "");
  // Without a blank to break at, 46 letters fill the first piece and 4 remain.
  showLongMessage(std::string(50, 'W').c_str());
  EXPECT_TRUE(fieldShows(80, 479, 69, "WWWW Continue with <RETURN>"));
  EXPECT_EQ(readKeyByte(), 'z');
}

}  // namespace
