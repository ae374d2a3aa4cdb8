/*
 * Plays key scripts through the keyboard functions and checks what a program reading keys or mouse
 * events gets, and when. useKeyScript replaces the script in use; each later read or poll moves
 * along it, passing waits in emulated time, taking snapshots and ending the program once nothing
 * is left. Keys and mouse events from the window come in beside the script. Script, window queues
 * and emulated clock outlive a test, so the fixture drops the script on both sides of each one,
 * and times are compared as differences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "emulator/machine.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "tests/support/common/work_folder.h"

namespace {

namespace fs = std::filesystem;

class KeyboardScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a machine
    // that could not be configured.
    ASSERT_EQ(configureMachine(""), "");
    setClockMode(ClockMode::fast);
    useKeyScript("");
  }
  void TearDown() override { useKeyScript(""); }

  // Calls ask and returns the code of the ProgramEnd it throws. If ask returns normally the result
  // stays -1, which no caller expects. The message about the used-up script must appear on stderr
  // as well.
  static int exitCodeOf(bool (*ask)()) {
    testing::internal::CaptureStderr();
    int code = -1;
    try {
      ask();
    } catch (const ProgramEnd& end) {
      code = end.code;
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("key script exhausted"),
              std::string::npos);
    return code;
  }
};

TEST_F(KeyboardScript, KeysComeInOrderWithExtendedKeysAsTwoBytes) {
  ASSERT_EQ(useKeyScript("x{UP}{ENTER}"), "");
  EXPECT_TRUE(keyScriptInUse());
  EXPECT_TRUE(keyWaiting());
  EXPECT_EQ(readKeyByte(), 'x');
  EXPECT_EQ(readKeyByte(), 0);
  EXPECT_EQ(readKeyByte(), 0x48);
  // Both bytes of {UP} are gone by now, so the key waiting is {ENTER}.
  EXPECT_TRUE(keyWaiting());
  EXPECT_EQ(readKeyByte(), 13);
}

TEST_F(KeyboardScript, AWholeKeyTakesTheScanCodeOfAnExtendedKeyAlong) {
  ASSERT_EQ(useKeyScript("{UP}x{F1}{ENTER}"), "");
  // Only the leading 0 is returned, but 0x48 is consumed with it; otherwise the next call would
  // give 0x48 instead of x.
  EXPECT_EQ(readWholeKey(), 0);
  EXPECT_EQ(readWholeKey(), 'x');
  EXPECT_EQ(readWholeKey(), 0);
  EXPECT_EQ(readWholeKey(), 13);
}

// An empty script is none: the keys of a script or a window not read yet
// go, and the next keys come from the window.
TEST_F(KeyboardScript, AnEmptyScriptLeavesNoScriptAndNoKey) {
  ASSERT_EQ(useKeyScript("ab"), "");
  EXPECT_EQ(readKeyByte(), 'a');
  // Now b is unread in the script and w in the window's queue; dropping the script must clear
  // both.
  windowKeyQueue().push_back('w');
  ASSERT_EQ(useKeyScript(""), "");
  EXPECT_FALSE(keyScriptInUse());
  EXPECT_TRUE(windowKeyQueue().empty());
  windowKeyQueue().push_back('x');
  EXPECT_EQ(readKeyByte(), 'x');
}

TEST_F(KeyboardScript, AUsedUpScriptEndsTheProgramWithCode3) {
  ASSERT_EQ(useKeyScript("a"), "");
  EXPECT_EQ(readKeyByte(), 'a');
  // Polling ends the program just as reading does, so a loop that only asks for a key cannot spin
  // forever on a used-up script. The second call shows that the script stays used up.
  EXPECT_EQ(exitCodeOf([] { return keyWaiting(); }), 3);
  EXPECT_EQ(exitCodeOf([] { return readKeyByte() != 0; }), 3);
}

TEST_F(KeyboardScript, WaitHoldsTheNextKeyForEmulatedTime) {
  ASSERT_EQ(useKeyScript("a{WAIT:50}b"), "");
  EXPECT_EQ(readKeyByte(), 'a');
  EXPECT_FALSE(keyWaiting());  // the hold starts here
  // The hold is 50 ms, or 50000 microseconds: at 49999 the key is still held back, and one more
  // microsecond releases it.
  advanceEmulatedTime(49999);
  EXPECT_FALSE(keyWaiting());
  advanceEmulatedTime(1);
  EXPECT_TRUE(keyWaiting());
  EXPECT_EQ(readKeyByte(), 'b');
}

TEST_F(KeyboardScript, ReadingDuringAWaitLetsTheEmulatedTimePass) {
  ASSERT_EQ(useKeyScript("{WAIT:200}{WAIT:30}z"), "");
  const std::uint64_t start = emulatedMicroseconds();
  EXPECT_EQ(readKeyByte(), 'z');
  // Waits in a row add up: 200 ms and 30 ms make 230000 microseconds, with nothing added for the
  // read itself.
  EXPECT_EQ(emulatedMicroseconds() - start, 230000u);
}

TEST_F(KeyboardScript, WindowKeysArriveBesideTheScript) {
  ASSERT_EQ(useKeyScript("s"), "");
  keyboardPushFromWindow('w');
  // The window's key is read first although the script was set before it, and the script's own key
  // is not lost.
  EXPECT_EQ(readKeyByte(), 'w');
  EXPECT_EQ(readKeyByte(), 's');
}

// A reader of mouse events gets them in the script's order; a reader of keys
// passes them by, so a program without a mouse never waits for one.
TEST_F(KeyboardScript, MouseEventsReachOnlyTheReaderThatTakesThem) {
  ASSERT_EQ(useKeyScript("{CLICK:100:200}a{WHEEL:-2}{CLICK:1:2}b{WHEEL:1}"), "");
  MouseEvent event;
  // True means a mouse event was taken and stored in event. False means a key comes next; it is
  // left unread, so the readKeyByte after it still gets a.
  ASSERT_TRUE(waitForKeyOrMouse(event));
  EXPECT_EQ(event.kind, MouseEvent::click);
  EXPECT_EQ(event.x, 100);
  EXPECT_EQ(event.y, 200);
  EXPECT_FALSE(waitForKeyOrMouse(event));
  EXPECT_EQ(readKeyByte(), 'a');
  ASSERT_TRUE(waitForKeyOrMouse(event));
  EXPECT_EQ(event.kind, MouseEvent::wheel);
  EXPECT_EQ(event.notches, -2);
  // The click before b is passed by.
  EXPECT_TRUE(keyWaiting());
  EXPECT_EQ(readKeyByte(), 'b');
  // So are the window's click and the script's last wheel turn: the script
  // is used up.
  mousePushFromWindow(MouseEvent{MouseEvent::click, 5, 6, 0});
  EXPECT_EQ(exitCodeOf([] { return readKeyByte() != 0; }), 3);
}

TEST_F(KeyboardScript, WindowMouseEventsComeBeforeTheScriptsKeys) {
  ASSERT_EQ(useKeyScript("k"), "");
  mousePushFromWindow(MouseEvent{MouseEvent::wheel, 0, 0, 1});
  MouseEvent event;
  // The window's wheel turn was pushed after the script was set, yet it is delivered ahead of k.
  ASSERT_TRUE(waitForKeyOrMouse(event));
  EXPECT_EQ(event.notches, 1);
  EXPECT_FALSE(waitForKeyOrMouse(event));
  EXPECT_EQ(readKeyByte(), 'k');
}

TEST_F(KeyboardScript, SnapshotIsTakenWhenTheScriptReachesIt) {
  const WorkFolder folder;
  const fs::path shot = folder.path() / "snap.png";
  ASSERT_EQ(useKeyScript("a{SNAP:" + shot.string() + "}b"), "");
  EXPECT_EQ(readKeyByte(), 'a');
  // Reading a does not run the step behind it. The snapshot is taken by the keyWaiting below, when
  // it moves on to look for b.
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_TRUE(keyWaiting());
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 0u);
}

TEST_F(KeyboardScript, ScriptFromAFileAndBadScripts) {
  const WorkFolder folder;
  const fs::path file = folder.path() / "keys.txt";
  // The line ends in the file give no keys, so the script amounts to a, b and Escape.
  std::ofstream(file, std::ios::binary) << "ab\r\n{ESC}\r\n";
  ASSERT_EQ(useKeyScript("@" + file.string()), "");
  EXPECT_EQ(readKeyByte(), 'a');
  EXPECT_EQ(readKeyByte(), 'b');
  EXPECT_EQ(readKeyByte(), 27);
  fs::remove(file);
  // The file is gone now, and the message has to name its path.
  EXPECT_NE(useKeyScript("@" + file.string()).find(file.string()), std::string::npos);
  EXPECT_NE(useKeyScript("{NOPE}"), "");
}

TEST_F(KeyboardScript, AScriptFileThatIsEndlessOrHugeIsRefusedWithTheReason) {
  const WorkFolder folder;
  const fs::path big = folder.path() / "keys-big.txt";
  // Exactly the limit is accepted; the single byte appended below makes the file too large.
  std::ofstream(big, std::ios::binary) << std::string(keyScriptFileLimit, 'a');
  EXPECT_EQ(useKeyScript("@" + big.string()), "") << "the limit itself is allowed";
  std::ofstream(big, std::ios::binary | std::ios::app) << "a";
  // The device has no end, so reading it to the finish would never return; it is refused for its
  // type, not its size.
  struct Case {
    std::string path, reason;
  } cases[] = {
      {big.string(), "larger than 1048576 bytes"},
      {"/dev/zero", "not a regular file"},
  };
  for (const Case& c : cases) {
    const std::string message = useKeyScript("@" + c.path);
    EXPECT_NE(message.find(c.path), std::string::npos) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
}

}  // namespace
