/*
 * Runs small bodies through runProgram and checks the exit code, the captured output and the files
 * left behind. Settings reach the program only through the KOR_ environment variables, which
 * belong to the whole process, so the fixture clears them before and after each test together with
 * the console and the key script. Bodies are plain function pointers and cannot capture, so what
 * they do is seen through a global counter, the captured streams or the screen file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/console.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "tests/support/common/work_folder.h"
#include "tests/support/platform/blank_console.h"

namespace {

namespace fs = std::filesystem;

// Tells a body that never ran from one that ran and returned 0; SetUp puts it back to 0 for each
// test.
int bodyRuns = 0;

int countingBody(int, char**) {
  ++bodyRuns;
  return 0;
}

class HostRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : variables) unsetenv(name);
    blankConsole();
    useKeyScript("");
    bodyRuns = 0;
  }
  void TearDown() override {
    for (const char* name : variables) unsetenv(name);
    blankConsole();
    useKeyScript("");
  }

  // Hands body to runProgram as a one-argument program and returns the exit code. The capture of
  // stderr has to be ended on each call, even when err is null, before the next call can start
  // one.
  static int run(int (*body)(int, char**), std::string* err = nullptr) {
    testing::internal::CaptureStderr();
    char name[] = "test";
    // The null entry closes the array as it does for main; the count of 1 leaves it out.
    char* argv[] = {name, nullptr};
    const int code = runProgram(1, argv, body, {"TEST", false, {"test", "Usage: test\n"}});
    const std::string text = testing::internal::GetCapturedStderr();
    if (err) *err = text;
    return code;
  }

  static constexpr const char* variables[] = {"KOR_CARD", "KOR_CLOCK", "KOR_KEYS", "KOR_SCREEN",
                                              "KOR_SNAPSHOT"};
};

TEST_F(HostRun, BadEnvironmentEndsWithCode2BeforeTheProgramRuns) {
  const struct {
    const char* name;
    const char* value;
  } cases[] = {{"KOR_CARD", "sb99"}, {"KOR_CLOCK", "slow"}, {"KOR_KEYS", "{NOPE}"}};
  for (const auto& c : cases) {
    setenv(c.name, c.value, 1);
    std::string err;
    EXPECT_EQ(run(countingBody, &err), 2) << c.name;
    EXPECT_NE(err, "") << c.name;
    // Without this the next case could fail because of this variable instead of its own, and the
    // good run after the loop would fail too.
    unsetenv(c.name);
  }
  EXPECT_EQ(bodyRuns, 0);
  EXPECT_EQ(run(countingBody), 0);
  EXPECT_EQ(bodyRuns, 1);
}

TEST_F(HostRun, EndProgramAndExceptionsBecomeExitCodes) {
  // The lambda has no return statement, as endProgram does not come back; its 5 becomes the result
  // of runProgram.
  EXPECT_EQ(run([](int, char**) -> int { endProgram(5); }), 5);
  std::string err;
  EXPECT_EQ(run([](int, char**) -> int { throw std::runtime_error("broken"); }, &err), 70);
  EXPECT_NE(err.find("broken"), std::string::npos);
}

// Written to a pipe or a file, the console's last line reaches the output
// whole at the program's end, even one the program left open.
TEST_F(HostRun, TheLastLineLeftOpenReachesTheOutputEnded) {
  testing::internal::CaptureStdout();
  const int code = run([](int, char**) -> int {
    consoleWrite("a first line\nthe last line, left open");
    return 0;
  });
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  // Only the end is compared, so output ahead of the text does not matter. The final newline is
  // not in what the body wrote.
  EXPECT_TRUE(out.ends_with("a first line\nthe last line, left open\n")) << out;
}

TEST_F(HostRun, ScreenFileIsWrittenAtTheEndEvenWhenTheKeysRunOut) {
  const WorkFolder folder;
  const fs::path screen = folder.path() / "screen.txt";
  setenv("KOR_SCREEN", screen.c_str(), 1);
  setenv("KOR_KEYS", "k", 1);
  const int code = run([](int, char**) -> int {
    consoleClear();
    consoleWrite("before the keys ran out");
    // The script holds the single key k: this read takes it, the next one finds the script used up
    // and ends the program with code 3, so the return is not reached.
    readKeyByte();
    readKeyByte();
    return 0;
  });
  EXPECT_EQ(code, 3);
  std::ifstream in(screen, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // 23 is the length of the expected text; what follows it in the file is left unchecked.
  EXPECT_EQ(text.str().substr(0, 23), "before the keys ran out");
  EXPECT_TRUE(fs::exists(screen.string() + ".attr"));
}

}  // namespace
