// Runs KORVAN for a stretch of wall time in real clock and prints the CPU
// time it used over that wall time. Usage:
//   cpu_usage idle|measure [seconds] [headless|window|window:WxH] [program [options...]]
// idle: the main menu with its live level meter; measure: continuous
// averaging in the spectrum view, by default at 44100 Hz with 4096 samples
// (-f44 -b4; other options of KORVAN replace these). window:WxH resizes the
// window to W x H as soon as it is there (xdotool, on the DISPLAY given).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/common/program_run.h"

namespace {

double seconds(const timeval& t) {
  return t.tv_sec + t.tv_usec / 1e6;
}

double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Resizes KORVAN's window once it shows; the size is "WxH".
void resizeWhenShown(const std::string& size) {
  const std::string separated =
      size.substr(0, size.find('x')) + " " + size.substr(size.find('x') + 1);
  const std::string command =
      "timeout 20 xdotool search --sync --onlyvisible --name '^KORVAN$' windowsize %@ " +
      separated + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "the window was not resized\n");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "measure";
  const int wallSeconds = argc > 2 ? std::atoi(argv[2]) : 20;
  const std::string displayArgument = argc > 3 ? argv[3] : "headless";
  const std::string program = argc > 4 ? argv[4] : KORVAN_BIN;
  std::vector<std::string> options(argv + std::min(argc, 5), argv + argc);
  if (options.empty()) options = {"-f44", "-b4"};
  const std::string display = displayArgument.substr(0, displayArgument.find(':'));
  const std::string resize =
      display == displayArgument ? "" : displayArgument.substr(displayArgument.find(':') + 1);
  if ((what != "idle" && what != "measure") || wallSeconds <= 0 ||
      (display != "headless" && display != "window") ||
      (!resize.empty() && resize.find('x') == std::string::npos)) {
    std::fprintf(stderr,
                 "usage: cpu_usage idle|measure [seconds] [headless|window|window:WxH] "
                 "[program [options...]]\n");
    return 2;
  }

  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=8\r\n");
  // The first key closes the info box; the run is ended from outside long
  // before the script's wait is over.
  const std::string keys = what == "idle" ? " {WAIT:3600000}en" : " s{WAIT:3600000}s";

  const double cpuBefore = childCpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  std::thread resizer;
  if (!resize.empty()) resizer = std::thread(resizeWhenShown, resize);
  const ProgramResult result = runProgramIn(folder, program, options,
                                            {{"KOR_CLOCK", "real"},
                                             {"KOR_DISPLAY", display},
                                             {"KOR_KEYS", keys},
                                             {"KOR_CARD", "sb16 line=noise:pink:0.2"}},
                                            wallSeconds);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (resizer.joinable()) resizer.join();
  const double cpu = childCpuSeconds() - cpuBefore;
  if (result.exitCode != -2) {
    std::fprintf(stderr, "korvan ended early with exit code %d:\n%s%s\n", result.exitCode,
                 result.err.c_str(), result.screen.c_str());
    return 1;
  }
  // The budget: 3 % of one core headless, 8 % with the window.
  const double budget = display == "window" ? 8.0 : 3.0;
  const double percent = 100.0 * cpu / wall;
  std::string shown = displayArgument;
  for (const std::string& option : options) shown += " " + option;
  std::printf("%-7s %-8s cpu %.3f s over wall %.3f s = %.2f %% of one core (budget %.0f %%: %s)\n",
              what.c_str(), shown.c_str(), cpu, wall, percent, budget,
              percent <= budget ? "within" : "OVER");
  return 0;
}
