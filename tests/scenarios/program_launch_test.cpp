// How the scenario tests start the programs: with the environment the test
// gives (built before the program starts, nothing set in it afterwards) and
// only standard input, output and error open, whatever the test process
// itself holds open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/support/common/program_run.h"

namespace {

std::set<std::string> linesOf(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  return lines;
}

TEST(ProgramLaunch, TheProgramHasOnlyItsThreeStandardStreams) {
  WorkFolder folder;
  // Open in the test process and inheritable: none of it may reach the program.
  const int heldByTheTest = open("/dev/null", O_RDONLY);
  ASSERT_GE(heldByTheTest, 3);
  const ProgramResult run = runProgramIn(folder, "/bin/sh", {"-c", "ls /proc/$$/fd"}, {});
  close(heldByTheTest);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "0\n1\n2\n");
}

TEST(ProgramLaunch, TheEnvironmentIsTheTestsWithItsChanges) {
  WorkFolder folder;
  const ProgramResult run = runProgramIn(
      folder, "/usr/bin/env", {},
      {{"KOR_CLOCK", "real"}, {"KOR_SCREEN", ""}, {"HOME", ""}, {"KOR_WORDS", "a b=c"}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::set<std::string> lines = linesOf(run.out);
  EXPECT_TRUE(lines.contains("KOR_CLOCK=real")) << run.out;
  EXPECT_TRUE(lines.contains("KOR_DISPLAY=headless")) << run.out;
  EXPECT_TRUE(lines.contains("KOR_WORDS=a b=c")) << run.out;
  for (const std::string& line : lines) {
    EXPECT_FALSE(line.starts_with("KOR_SCREEN=") || line.starts_with("HOME=")) << line;
  }
  const char* path = getenv("PATH");
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(lines.contains(std::string("PATH=") + path)) << run.out;
}

}  // namespace
