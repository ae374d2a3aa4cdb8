#pragma once
// Starts a program for a test with posix_spawn: its whole environment built
// beforehand, and only standard input, output and error open in it (plus
// one descriptor a program is told to write to, when there is one), however
// many descriptors and threads the test process has.
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The test's own environment with changes: a value replaces the variable or
// adds it; an empty value removes it. "NAME=value" entries, sorted.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes);

struct ProcessLaunch {
  std::vector<std::string> command;  // program and arguments; looked up on PATH without a '/'
  std::vector<std::string> environment;
  std::filesystem::path folder;                // working folder; empty: the test's
  std::filesystem::path input = "/dev/null";   // standard input, read only
  std::filesystem::path output = "/dev/null";  // standard output, created, truncated
  // Standard error, created, truncated; empty: where standard output goes.
  std::filesystem::path error;
  bool appendOutput = false;  // output and error appended to instead
  // In a session of its own; with a terminal as input (a pseudo terminal's
  // device), that terminal is its controlling terminal and all three streams.
  bool newSession = false;
  bool inputIsTerminal = false;
  int passedDescriptor = -1;  // open in the program as descriptor 3
};

// The program's process id, or -1 when it could not be started.
pid_t launchProcess(const ProcessLaunch& launch);
