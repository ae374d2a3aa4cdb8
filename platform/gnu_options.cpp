/*
 * Handles "--" arguments in two passes over argv: one answers or refuses the long options, the
 * other drops the separator before the program's own parsing.
 */
#include "platform/gnu_options.h"

#include <cstdio>
#include <cstring>

#include "platform/suite_version.h"

namespace {

constexpr int badOptionExitCode = 2;

bool isOptionsEnd(const char* argument) {
  return std::strcmp(argument, "--") == 0;
}

bool isLongOption(const char* argument) {
  return std::strncmp(argument, "--", 2) == 0;
}

}  // namespace

GnuOptionsAnswer answerGnuOptions(int argc, char** argv, const ProgramUsage& usage) {
  // The bare "--" has to stop the loop here, since isLongOption matches it too and it would be
  // refused as unknown.
  for (int i = 1; i < argc && !isOptionsEnd(argv[i]); ++i) {
    const char* argument = argv[i];
    if (!isLongOption(argument)) continue;
    if (std::strcmp(argument, "--help") == 0) {
      std::fputs(usage.text, stdout);
      return {true, 0};
    }
    if (std::strcmp(argument, "--version") == 0) {
      std::printf("%s %s\n", usage.command, KOR_SUITE_VERSION);
      return {true, 0};
    }
    std::fprintf(stderr, "%s: unknown option '%s' (%s --help lists the options)\n", usage.command,
                 argument, usage.command);
    return {true, badOptionExitCode};
  }
  return {false, 0};
}

std::vector<char*> argumentsWithoutOptionsEnd(int argc, char** argv) {
  std::vector<char*> arguments;
  bool endSeen = false;
  for (int i = 0; i < argc; ++i) {
    // Only the first one goes: "prog a -- b -- c" becomes "prog a b -- c".
    if (i > 0 && !endSeen && isOptionsEnd(argv[i])) {
      endSeen = true;
      continue;
    }
    arguments.push_back(argv[i]);
  }
  // The null counts in size(), so argc is size() - 1.
  arguments.push_back(nullptr);
  return arguments;
}
