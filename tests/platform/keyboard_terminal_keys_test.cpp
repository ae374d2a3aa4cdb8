#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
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

}  // namespace
