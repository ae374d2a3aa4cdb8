#pragma once
// The two options every Linux program answers beside its DOS ones: --help
// and --version. Any other argument that begins with "--" is refused; a
// bare "--" ends them, so that the arguments after it are taken as they are.
#include <vector>

// What the program says about itself.
struct ProgramUsage {
  const char* command;  // "korvan", as --version and the messages name it
  const char* text;     // what --help prints
};

// What the GNU options came to: answered, with the exit code to end with
// (--help, --version: 0; an unknown "--" option: 2), or not.
struct GnuOptionsAnswer {
  bool answered;
  int exitCode;
};

// Looks at the arguments before a bare "--", left to right; the first that
// begins with "--" decides. --help prints the usage and --version one line
// "command x.y.z" to standard output; anything else one line on standard
// error naming it and the --help hint.
GnuOptionsAnswer answerGnuOptions(int argc, char** argv, const ProgramUsage& usage);

// argv without the first bare "--", ending in a null pointer as argv does.
std::vector<char*> argumentsWithoutOptionsEnd(int argc, char** argv);
