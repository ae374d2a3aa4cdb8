// KORVAN ended by a signal in the middle of a dialogue, as a user's shell or
// the system ends it: without a terminal (a key script holding the program
// at the main menu) and on a terminal of the test's own (a pseudo terminal
// in raw mode). It ends by that very signal, leaves nothing beside its files
// and gives the terminal back in line mode with echo.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "tests/support/common/folder_listing.h"
#include "tests/support/common/process_launch.h"
#include "tests/support/common/program_run.h"

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

using Clock = std::chrono::steady_clock;

// Waits for the program to end (killing it after the time-out); its wait
// status, or -1 when it had to be killed.
int statusAfter(pid_t pid, std::chrono::seconds timeout) {
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status;
}

// KORVAN in the folder, in the real clock, with the keys given (none: the
// terminal's); no core file, which SIGQUIT would dump.
pid_t startKorvanIn(const WorkFolder& folder, const char* keys, ProcessLaunch launch) {
  launch.command = {KORVAN_BIN};
  launch.environment = environmentWith({{"KOR_DISPLAY", "headless"},
                                        {"KOR_CLOCK", "real"},
                                        {"KOR_CARD", "sb16 line=sine:1000:0.3"},
                                        {"KOR_SCREEN", ""},
                                        {"KOR_KEYS", keys ? keys : ""}});
  launch.folder = folder.path();
  launch.newSession = true;
  const pid_t pid = launchProcess(launch);
  const rlimit noCore{0, 0};
  if (pid > 0) prlimit(pid, RLIMIT_CORE, &noCore, nullptr);
  return pid;
}

class EndingSignal : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=4\r\n");
  }
  void expectEndedBySignal(int status) const {
    ASSERT_NE(status, -1) << "the signal did not end the program";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam())
        << (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                              : std::string("signal ") + strsignal(WTERMSIG(status)));
    EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
  }
  WorkFolder folder;
};

// No terminal at all: the key script holds KORVAN at the main menu, in the
// real clock, after a snapshot that tells the test it is there.
TEST_P(EndingSignal, WithoutATerminalTheProgramEndsByTheSignal) {
  ProcessLaunch launch;
  launch.input = folder.path() / ".in";
  folder.write(".in", "");
  launch.output = folder.path() / ".out";
  const pid_t pid = startKorvanIn(folder, "  {SNAP:menu.png}{WAIT:60000}en", launch);
  ASSERT_GT(pid, 0);
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (!folder.exists("menu.png") && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(folder.exists("menu.png"));
  kill(pid, GetParam());
  expectEndedBySignal(statusAfter(pid, std::chrono::seconds(30)));
}

// On a terminal KORVAN reads the keys in raw mode; the signal gives the
// terminal back as it was found, with normal attributes and the cursor on.
TEST_P(EndingSignal, OnATerminalTheTerminalIsGivenBack) {
  int master = -1, terminal = -1;
  ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  termios found{};
  ASSERT_EQ(tcgetattr(terminal, &found), 0);
  ProcessLaunch launch;
  launch.input = ttyname(terminal);
  launch.inputIsTerminal = true;
  const pid_t pid = startKorvanIn(folder, nullptr, launch);
  ASSERT_GT(pid, 0);
  // Once the program speaks, the keyboard is in raw mode.
  std::string shown;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  bool raw = false;
  while (!raw && Clock::now() < deadline) {
    pollfd ready{master, POLLIN, 0};
    char buffer[4096];
    if (poll(&ready, 1, 20) > 0) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) shown.append(buffer, static_cast<std::size_t>(got));
    }
    termios now{};
    raw = !shown.empty() && tcgetattr(terminal, &now) == 0 && (now.c_lflag & ICANON) == 0;
  }
  EXPECT_TRUE(raw) << shown;
  kill(pid, GetParam());
  // Whatever the program writes on its way out is read, so it never blocks.
  std::thread drain([master, &shown] {
    char buffer[4096];
    pollfd ready{master, POLLIN, 0};
    while (poll(&ready, 1, 500) > 0) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) break;
      shown.append(buffer, static_cast<std::size_t>(got));
    }
  });
  const int status = statusAfter(pid, std::chrono::seconds(30));
  drain.join();
  expectEndedBySignal(status);
  termios after{};
  ASSERT_EQ(tcgetattr(terminal, &after), 0);
  EXPECT_EQ(after.c_lflag & (ICANON | ECHO), found.c_lflag & (ICANON | ECHO));
  EXPECT_EQ(after.c_iflag & ICRNL, found.c_iflag & ICRNL);
  EXPECT_TRUE(shown.ends_with("\x1b[0m\x1b[?25h"))
      << shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 40));
  close(master);
  close(terminal);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::ValuesIn(endingSignals),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
