// The console on a terminal: what a terminal shows of the escape sequences
// the console sends is the console's own screen, cell by cell, characters
// and colours, through clearing, writing past the end of a row, scrolling
// and the control characters.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"

namespace {

constexpr int rows = 25, columns = 80;

struct Shown {
  std::string text = " ";
  std::uint8_t attribute = 0x07;
  bool operator==(const Shown&) const = default;
};

// A terminal of 80 x 25 that understands what a text-mode program sends:
// cursor moves, colours, clearing, the scroll region, line ends.
class Terminal {
 public:
  Terminal() : cells_(rows, std::vector<Shown>(columns)) {}
  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        if (end == bytes.size()) return;
        control(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (c == '\r') {
        column_ = 1, ++i;
      } else if (c == '\n') {
        lineFeed(), ++i;
      } else if (c < 0x20) {
        ++i;
      } else {
        std::size_t length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        put(bytes.substr(i, length));
        i += length;
      }
    }
  }
  const Shown& at(int column, int row) const { return cells_[row - 1][column - 1]; }

 private:
  static std::vector<int> numbers(const std::string& parameters) {
    std::vector<int> values;
    std::size_t at = 0;
    while (at <= parameters.size()) {
      const std::size_t semicolon = std::min(parameters.find(';', at), parameters.size());
      const std::string part = parameters.substr(at, semicolon - at);
      values.push_back(part.empty() ? 0 : std::stoi(part));
      at = semicolon + 1;
    }
    return values;
  }
  void control(const std::string& parameters, char command) {
    if (!parameters.empty() && parameters[0] == '?') return;  // cursor shown or hidden
    const std::vector<int> n = numbers(parameters);
    switch (command) {
      case 'H':
        row_ = std::max(1, n[0]);
        column_ = std::max(1, n.size() > 1 ? n[1] : 1);
        break;
      case 'J':
        for (auto& line : cells_)
          for (Shown& cell : line) cell = blank();
        break;
      case 'm':
        for (int value : n) colour(value);
        break;
      case 'r':
        top_ = n.size() > 1 ? n[0] : 1;
        bottom_ = n.size() > 1 ? n[1] : rows;
        row_ = column_ = 1;
        break;
      default:
        ADD_FAILURE() << "unknown sequence ESC [" << parameters << command;
    }
  }
  void colour(int value) {
    if (value == 0) foreground_ = 7, background_ = 0, bold_ = false, inverse_ = false;
    if (value == 1) bold_ = true;
    if (value == 7) inverse_ = true;
    if (value >= 30 && value <= 37) foreground_ = value - 30;
    if (value >= 40 && value <= 47) background_ = value - 40;
  }
  // Text-mode colour of an ANSI colour number: red and blue change places.
  static int textColour(int ansi) { return (ansi & 2) | ((ansi & 1) << 2) | ((ansi & 4) >> 2); }
  Shown blank() const { return Shown{" ", attribute()}; }
  std::uint8_t attribute() const {
    int fore = textColour(foreground_), back = textColour(background_);
    if (inverse_) std::swap(fore, back);
    return static_cast<std::uint8_t>((back << 4) | fore | (bold_ ? 8 : 0));
  }
  void lineFeed() {
    if (row_ != bottom_) {
      row_ = std::min(row_ + 1, rows);
      return;
    }
    for (int r = top_; r < bottom_; ++r) cells_[r - 1] = cells_[r];
    for (Shown& cell : cells_[bottom_ - 1]) cell = blank();
  }
  void put(const std::string& character) {
    if (column_ > columns) {
      column_ = 1;
      lineFeed();
    }
    cells_[row_ - 1][column_ - 1] = Shown{character, attribute()};
    ++column_;
  }
  std::vector<std::vector<Shown>> cells_;
  int row_ = 1, column_ = 1, top_ = 1, bottom_ = rows;
  int foreground_ = 7, background_ = 0;
  bool bold_ = false, inverse_ = false;
};

// The writes of each case, made on a terminal of their own.
const struct {
  const char* what;
  void (*writes)();
} cases[] = {
    {"colours",
     [] {
       consoleClear();
       for (int attribute = 0; attribute < 256; attribute += 7) {
         consoleSetAttribute(static_cast<std::uint8_t>(attribute));
         consoleGoto(attribute % 80 + 1, attribute / 80 + 2);
         consoleWrite("Ab");
       }
       consoleSetAttribute(0x70);
       consoleGoto(1, 10);
       consoleWrite(" reverse ");
     }},
    {"past the end of a row",
     [] {
       consoleClear();
       consoleSetAttribute(0x1E);
       consoleGoto(70, 3);
       consoleWrite("runs on past the end of its row");
       consoleGoto(79, 25);
       consoleWrite("over the last cell");
     }},
    {"scrolling",
     [] {
       consoleClear();
       for (int line = 1; line <= 30; ++line) consolePrintf("line %d\n", line);
       consoleSetAttribute(0x4F);
       consoleWrite("last");
     }},
    {"control characters and code page 437",
     [] {
       consoleClear();
       consoleWrite("\ta\tb\r*\n12345\b\bx");
       consoleGoto(1, 5);
       consoleWrite("\xC9\xCD\xBB\xB3\xDB\xB0\x84\xE1\xF8");
     }},
    {"clearing",
     [] {
       consoleSetAttribute(0x2A);
       consoleWrite("gone");
       consoleSetAttribute(0x17);
       consoleClear();
       consoleGoto(10, 12);
       consoleWrite("on blue");
       consoleGoto(40, 12);
       consoleClearToEndOfLine();
       consoleGoto(3, 12);
       consoleSetAttribute(0x60);
       consoleClearToEndOfLine();
     }},
};

// In the child: the case's writes, then the console's own screen, cell by
// cell (character and attribute), into the descriptor the parent reads.
constexpr const char* caseVariable = "CONSOLE_TERMINAL_CASE";
constexpr int screenDescriptor = 3;

void runCaseForTheTerminal(int which) {
  cases[which].writes();
  std::string cells;
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= columns; ++column) {
      cells += static_cast<char>(consoleCharAt(column, row));
      cells += static_cast<char>(consoleAttributeAt(column, row));
    }
  [[maybe_unused]] ssize_t sent = write(screenDescriptor, cells.data(), cells.size());
  _exit(0);
}

// Runs a case in a child whose output is a pseudo terminal; what the
// terminal received, and the console's own screen as the child reads it
// back.
struct TerminalRun {
  std::string received;
  std::vector<Shown> captured;
};

TerminalRun runOnTerminal(int which) {
  TerminalRun run;
  int screen[2];
  if (pipe(screen) != 0) return run;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    // A fresh process, so that the console starts as a program's does.
    dup2(screen[1], screenDescriptor);
    setenv(caseVariable, std::to_string(which).c_str(), 1);
    execl("/proc/self/exe", "console_terminal",
          "--gtest_filter=ConsoleTerminal.TheTerminalShowsTheConsolesScreen", nullptr);
    _exit(127);
  }
  close(screen[1]);
  if (pid < 0) return run;
  std::string cells;
  char buffer[4096];
  const std::size_t screenBytes = 2 * rows * columns;
  while (cells.size() < screenBytes) {
    pollfd ready[2] = {{master, POLLIN, 0}, {screen[0], POLLIN, 0}};
    if (poll(ready, 2, 5000) <= 0) break;
    if (ready[0].revents & POLLIN) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) run.received.append(buffer, static_cast<std::size_t>(got));
    }
    if (ready[1].revents != 0) {
      const ssize_t got = read(screen[0], buffer, sizeof buffer);
      if (got <= 0) break;
      cells.append(buffer, static_cast<std::size_t>(got));
    }
  }
  // What is still on its way through the terminal.
  for (pollfd ready{master, POLLIN, 0}; poll(&ready, 1, 200) > 0;) {
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    run.received.append(buffer, static_cast<std::size_t>(got));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(master);
  close(screen[0]);
  for (std::size_t i = 0; i + 1 < cells.size(); i += 2)
    run.captured.push_back(Shown{cp437ToUtf8(static_cast<std::uint8_t>(cells[i])),
                                 static_cast<std::uint8_t>(cells[i + 1])});
  return run;
}

TEST(ConsoleTerminal, TheTerminalShowsTheConsolesScreen) {
  if (const char* which = std::getenv(caseVariable)) {
    runCaseForTheTerminal(std::atoi(which));
    return;
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const TerminalRun run = runOnTerminal(static_cast<int>(i));
    ASSERT_EQ(run.captured.size(), std::size_t{rows * columns});
    Terminal terminal;
    terminal.feed(run.received);
    int wrong = 0;
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= columns; ++column) {
        // A terminal has no blinking: the top bit of the attribute is not shown.
        Shown want = run.captured[(row - 1) * columns + column - 1];
        want.attribute &= 0x7F;
        const Shown& got = terminal.at(column, row);
        if (!(got == want) && ++wrong <= 5)
          ADD_FAILURE() << "cell " << column << "," << row << ": shows \"" << got.text << "\" "
                        << std::hex << int{got.attribute} << ", the console has \"" << want.text
                        << "\" " << int{want.attribute};
      }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
