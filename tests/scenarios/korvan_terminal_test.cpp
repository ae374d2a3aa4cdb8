// KORVAN started headless from a terminal, as scripts/demo does without a
// display: the terminal is told that the graphics screen is not shown and
// how to see it, once.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/common/process_launch.h"
#include "tests/support/common/program_run.h"

namespace {

struct TerminalRun {
  int exitCode = -1;
  std::string shown;  // everything the terminal received
};

// Runs KORVAN headless on a pseudo terminal (its stdin, stdout and stderr)
// and types keys into it one by one.
TerminalRun runOnTerminal(const WorkFolder& folder, const std::string& keys) {
  TerminalRun run;
  int master = -1, terminal = -1;
  if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) return run;
  ProcessLaunch launch;
  launch.command = {KORVAN_BIN};
  launch.environment =
      environmentWith({{"KOR_DISPLAY", "headless"}, {"KOR_CLOCK", "fast"}, {"KOR_KEYS", ""}});
  launch.folder = folder.path();
  launch.input = ttyname(terminal);
  launch.inputIsTerminal = true;
  launch.newSession = true;
  const pid_t pid = launchProcess(launch);
  close(terminal);  // the program's alone: its end closes the terminal
  if (pid < 0) {
    close(master);
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::size_t typed = 0;
  auto nextKey = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  char buffer[4096];
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 50) > 0) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) break;  // the program is gone and the terminal closed
      run.shown.append(buffer, static_cast<std::size_t>(got));
    }
    const auto now = std::chrono::steady_clock::now();
    if (typed < keys.size() && now >= nextKey) {
      [[maybe_unused]] ssize_t ignored = write(master, &keys[typed++], 1);
      nextKey = now + std::chrono::milliseconds(300);
    }
    if (now > deadline) {
      kill(pid, SIGKILL);
      break;
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(KorvanTerminal, HeadlessTellsTheTerminalOnceHowToSeeTheScreen) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=4\r\n");
  // The info box closed, Exit, not saved.
  const TerminalRun run = runOnTerminal(folder, " en");
  EXPECT_EQ(run.exitCode, 0) << run.shown;
  EXPECT_EQ(occurrences(run.shown, "the graphics screen is not shown"), 1) << run.shown;
  for (const char* way : {"KOR_DISPLAY=window", "KOR_SNAPSHOT=PATH.png", "{SNAP:PATH.png}"})
    EXPECT_NE(run.shown.find(way), std::string::npos) << way << " in " << run.shown;
}

TEST(KorvanTerminal, WithoutATerminalNothingIsSaid) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=4\r\n");
  const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {}, {{"KOR_KEYS", " en"}});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err.find("the graphics screen is not shown"), std::string::npos) << result.err;
}

}  // namespace
