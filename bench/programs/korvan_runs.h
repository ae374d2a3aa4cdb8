#pragma once
// Timed scripted runs of KORVAN for the program benchmarks: fast clock,
// headless, continuous averaging, in a work folder of their own. The
// program is KORVAN_BIN; KOR_BENCH_BASELINE names another build of it to be
// timed alternately with it, under the same load, for a ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/common/program_run.h"

struct KorvanRun {
  std::string card;               // KOR_CARD
  std::vector<std::string> args;  // command line
};

// A folder with the card's BLASTER.ENV and continuous averaging over 8 blocks.
inline void prepareFolder(const WorkFolder& folder) {
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=8\r\n");
}

// Wall seconds of one run of program with the key script; a run that fails
// ends the benchmark with its message.
inline double runSeconds(benchmark::State& state, const WorkFolder& folder,
                         const std::string& program, const KorvanRun& run,
                         const std::string& keys) {
  const auto start = std::chrono::steady_clock::now();
  const ProgramResult result =
      runProgramIn(folder, program, run.args, {{"KOR_KEYS", keys}, {"KOR_CARD", run.card}});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.exitCode != 0) state.SkipWithError((program + ": " + result.err).c_str());
  return seconds;
}

// The programs to time: KORVAN_BIN first, then the baseline if one is named.
inline std::vector<std::string> programsToTime() {
  std::vector<std::string> programs = {KORVAN_BIN};
  if (const char* baseline = std::getenv("KOR_BENCH_BASELINE"); baseline && *baseline)
    programs.push_back(baseline);
  return programs;
}

// Times cost(program) for each program once per iteration, alternately;
// the iteration time is KORVAN_BIN's. Returns the best (smallest) cost of
// each program over the iterations.
template <class Cost>
std::vector<double> bestCosts(benchmark::State& state, Cost cost) {
  const std::vector<std::string> programs = programsToTime();
  std::vector<double> best(programs.size(), std::numeric_limits<double>::infinity());
  for (auto _ : state) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const double seconds = cost(programs[p]);
      if (p == 0) state.SetIterationTime(std::max(seconds, 1e-9));
      best[p] = std::min(best[p], seconds);
    }
  }
  return best;
}
