/*
 * Runs the measurement of whole files as a batch command. readArguments sorts the complete command
 * line before anything is measured, so a wrong argument stops the run before the first file. The
 * setup options then go to parseCommandLine, because the files are measured at the current setup.
 * Rows go to standard output and failures to standard error, and a failed file does not keep the
 * next ones from being measured.
 */
#include "analyser/shell/analyse_command.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/modes/whole_file_analysis.h"
#include "analyser/shell/command_line.h"
#include "soundcard/sample_buffers.h"

namespace {

constexpr const char* analyseOption = "--analyse";
constexpr int badArgumentsExitCode = 2;
constexpr double shortestPeriod = 0.1;

// -b8, /o12, -w3, -f44: a prefix, one of the letters, a number.
bool isSetupOption(const char* arg) {
  if (arg[0] != '-' && arg[0] != '/') return false;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1])));
  // strchr also finds the end of its string, so a bare "-" needs the test for a zero letter; that
  // test also stops before arg[2], which would lie past the end. A file named like "/b12" passes
  // as an option unless it comes after "--".
  if (std::strchr("bowf", letter) == nullptr || letter == '\0' || arg[2] == '\0') return false;
  for (const char* c = arg + 2; *c; ++c)
    if (!std::isdigit(static_cast<unsigned char>(*c))) return false;
  return true;
}

bool readNumber(const char* text, double least, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  // An empty text leaves end at the start, and "1.5s" leaves it before the end, so both are
  // refused. The range test also refuses infinity and NaN, which strtod accepts.
  return end != text && *end == '\0' && value >= least && value < 1e9;
}

struct Arguments {
  std::vector<char*> setupOptions;
  WholeFileOptions options;
  std::vector<std::string> files;
};

// "" or what is wrong with the arguments after --analyse.
std::string readArguments(int argc, char** argv, Arguments& a) {
  bool onlyFiles = false;
  // Starts behind the program name and --analyse.
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (onlyFiles) {
      a.files.push_back(arg);
    } else if (arg == "--") {
      onlyFiles = true;
    } else if (arg == "--period" || arg == "--sensitivity") {
      if (i + 1 >= argc) return arg + " needs a value";
      const bool period = arg == "--period";
      double& value = period ? a.options.periodSeconds : a.options.sensitivityMvPerPa;
      // The next argument is taken as the value whatever it looks like. i has already moved on, so
      // the message quotes the value and not the option.
      if (!readNumber(argv[++i], period ? shortestPeriod : 1e-6, value))
        return arg + ": \"" + argv[i] + "\" is not " +
               (period ? "a number of seconds from 0.1 on" : "a sensitivity above 0 mV/Pa");
    } else if (isSetupOption(argv[i])) {
      a.setupOptions.push_back(argv[i]);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "\"" + arg +
             "\" is not an option of --analyse (-b, -o, -w, -f, --period, --sensitivity)";
    } else {
      a.files.push_back(arg);
    }
  }
  if (a.files.empty()) return "no sound file named";
  return "";
}

}  // namespace

bool asksForAnalysis(int argc, char** argv) {
  return argc > 1 && std::strcmp(argv[1], analyseOption) == 0;
}

int analyseMain(int argc, char** argv) {
  Arguments a;
  const std::string problem = readArguments(argc, argv, a);
  if (!problem.empty()) {
    std::fprintf(stderr,
                 "korvan --analyse: %s\nUsage: korvan --analyse [-bN] [-oN] [-wN] [-fN] "
                 "[--period SECONDS] [--sensitivity MV_PER_PA] FILE...\n",
                 problem.c_str());
    return badArgumentsExitCode;
  }
  // The DOS options as the command line takes them, program name first.
  setProgramDefaults();
  std::vector<char*> dos = {argv[0]};
  dos.insert(dos.end(), a.setupOptions.begin(), a.setupOptions.end());
  parseCommandLine(static_cast<int>(dos.size()), dos.data());

  std::printf("%s\n", wholeFileTableHeader().c_str());
  // Flushed here and after each row, so a reader at the other end of a pipe sees results as files
  // finish.
  std::fflush(stdout);
  int exitCode = 0;
  for (const std::string& file : a.files) {
    std::string row;
    const std::string failure = analyseWholeFile(file, a.options, row);
    if (failure.empty()) {
      std::printf("%s\n", row.c_str());
      std::fflush(stdout);
    } else {
      std::fprintf(stderr, "korvan --analyse: %s: %s\n", file.c_str(), failure.c_str());
      // Stays 1 for the rest of the run, even if later files succeed; 2 is kept for wrong
      // arguments.
      exitCode = 1;
    }
  }
  // analyseWholeFile frees the buffers of the file before it, so those of the last one are left
  // for this call.
  freeSampleBuffers();
  return exitCode;
}
