#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/keyboard.h"
#include "platform/terminal_keys.h"

namespace {

std::vector<int> decodeAll(const std::string& input) {
  std::vector<int> bytes;
  std::size_t at = 0;
  while (at < input.size()) {
    // The loop never moves at itself, so the call has to advance it past what it read. A key with
    // count 0 adds no bytes.
    const DosKey key = decodeTerminalKey(input, at);
    for (int i = 0; i < key.count; ++i) bytes.push_back(key.bytes[i]);
  }
  return bytes;
}

TEST(TerminalKeys, SequencesBecomeDosBytes) {
  const struct {
    const char* input;
    std::vector<int> bytes;
  } cases[] = {
      {"a", {'a'}},
      {"\r", {13}},
      {"\n", {13}},
      {"\x7f", {8}},
      {"\b", {8}},
      {"\x1b", {27}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {0, 0x48, 0, 0x50, 0, 0x4D, 0, 0x4B}},
      {"\x1bOA\x1bOB", {0, 0x48, 0, 0x50}},
      {"\x1b[1;5A", {0, 0x48}},
      {"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~",
       {0, 0x47, 0, 0x4F, 0, 0x47, 0, 0x4F, 0, 0x47, 0, 0x4F}},
      {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {0, 0x49, 0, 0x51, 0, 0x52, 0, 0x53}},
      {"\x1bOP\x1bOS\x1b[15~\x1b[17~\x1b[21~", {0, 0x3B, 0, 0x3E, 0, 0x3F, 0, 0x40, 0, 0x44}},
      {"\x1b[11~\x1b[12~\x1b[14~\x1b[16~\x1b[22~", {0, 0x3B, 0, 0x3C, 0, 0x3E}},  // 16, 22: none
      {"\x1b[[A\x1b[[E", {0, 0x3B, 0, 0x3F}},
      {"\x1b[24~x", {'x'}},  // F12: no DOS key, dropped
      {"\x1bx", {27, 'x'}},
      {"ä\xe2\x82\xac!", {0x84, '!'}},     // the euro sign has no code page 437 byte
      {"\x80\xbfx\xc3y\xc3", {'x', 'y'}},  // stray, broken and cut-off characters are no keys
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(c.input), c.bytes) << c.input;
}

// The bytes a program reading keys from a terminal gets when the terminal
// sends first, then a moment later second: a child on a pseudo terminal
// reads count bytes and hands them back through a pipe.
std::vector<int> keysReadFromTerminal(const std::string& first, const std::string& second,
                                      int count) {
  int results[2];
  if (pipe(results) != 0) return {};
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    close(results[0]);
    keyWaiting();  // the terminal in raw mode before anything is typed
    [[maybe_unused]] ssize_t ready = write(results[1], "r", 1);
    for (int i = 0; i < count; ++i) {
      const std::uint8_t byte = readKeyByte();
      [[maybe_unused]] ssize_t sent = write(results[1], &byte, 1);
    }
    _exit(0);
  }
  close(results[1]);
  std::vector<int> bytes;
  char ready = 0;
  if (pid > 0 && read(results[0], &ready, 1) == 1) {
    [[maybe_unused]] ssize_t a = write(master, first.data(), first.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
    [[maybe_unused]] ssize_t b = write(master, second.data(), second.size());
    std::uint8_t byte = 0;
    for (pollfd in{results[0], POLLIN, 0}; static_cast<int>(bytes.size()) < count &&
                                           poll(&in, 1, 5000) > 0 &&
                                           read(results[0], &byte, 1) == 1;)
      bytes.push_back(byte);
  }
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(results[0]);
  close(master);
  return bytes;
}

// A key whose sequence reaches the program in two pieces is still one key,
// wherever the sequence is cut; an Escape followed by a letter stays two.
TEST(TerminalKeys, ASequenceArrivingInPiecesIsOneKey) {
  const struct {
    const char* first;
    const char* second;
    std::vector<int> bytes;
  } cases[] = {
      {"\x1b", "[A", {0, 0x48}}, {"\x1b[", "B", {0, 0x50}},   {"\x1b[1;5", "C", {0, 0x4D}},
      {"\x1bO", "P", {0, 0x3B}}, {"\x1b[1", "5~", {0, 0x3F}}, {"\x1b[[", "A", {0, 0x3B}},
      {"\x1b", "x", {27, 'x'}},
  };
  for (const auto& c : cases) {
    const int count = static_cast<int>(c.bytes.size());
    EXPECT_EQ(keysReadFromTerminal(c.first, c.second, count), c.bytes)
        << c.first + 1 << " | " << c.second;
  }
}

// Ctrl-Z stops the program with the terminal as the shell had it; continued,
// the program has its raw terminal back and reads keys on. A session
// leader's own group would never stop (nothing outside it could continue
// it), so the program runs as a job under a leader that plays the shell:
// the leader tells what it saw through the pipe ('s' and 'c' for a stop
// with the terminal cooked, 'r' for raw), and continues the job.
TEST(TerminalKeys, CtrlZStopsTheProgramWithTheTerminalAsTheShellHadIt) {
  int results[2];
  ASSERT_EQ(pipe(results), 0);
  int master = -1;
  const pid_t leader = forkpty(&master, nullptr, nullptr, nullptr);
  if (leader == 0) {
    close(results[0]);
    int foreground[2];
    if (pipe(foreground) != 0) _exit(1);
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      char go = 0;
      if (read(foreground[0], &go, 1) != 1) _exit(1);
      keyWaiting();  // raw mode
      [[maybe_unused]] ssize_t ready = write(results[1], "r", 1);
      const std::uint8_t byte = readKeyByte();
      [[maybe_unused]] ssize_t sent = write(results[1], &byte, 1);
      _exit(0);
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    [[maybe_unused]] ssize_t go = write(foreground[1], "g", 1);
    int status = 0;
    while (waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status)) {
      termios mode{};
      tcgetattr(STDIN_FILENO, &mode);
      const char seen[] = {'s', (mode.c_lflag & ICANON) ? 'c' : 'r'};
      [[maybe_unused]] ssize_t told = write(results[1], seen, 2);
      tcsetpgrp(STDIN_FILENO, job);
      kill(job, SIGCONT);
    }
    _exit(0);
  }
  close(results[1]);
  ASSERT_GT(leader, 0);
  // What the pipe brings, waiting up to 30 s for each byte; "" when nothing more comes.
  auto next = [&](std::size_t count) {
    std::string got;
    char byte = 0;
    for (pollfd in{results[0], POLLIN, 0};
         got.size() < count && poll(&in, 1, 30000) > 0 && read(results[0], &byte, 1) == 1;)
      got += byte;
    return got;
  };
  EXPECT_EQ(next(1), "r") << "the program's terminal is raw";
  [[maybe_unused]] ssize_t stop = write(master, "\x1a", 1);
  EXPECT_EQ(next(2), "sc") << "stopped, the terminal cooked";
  // Continued: raw again, and the next key is read.
  for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       std::chrono::steady_clock::now() < deadline;) {
    termios mode{};
    if (tcgetattr(master, &mode) == 0 && !(mode.c_lflag & ICANON)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  [[maybe_unused]] ssize_t key = write(master, "x", 1);
  EXPECT_EQ(next(1), "x");
  kill(leader, SIGKILL);
  waitpid(leader, nullptr, 0);
  close(results[0]);
  close(master);
}

}  // namespace
