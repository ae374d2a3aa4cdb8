// korvan --analyse throughput: seconds of audio measured per wall second, at
// 1024 and 16384 samples a block, 44100 Hz. The marginal rate: a 62 s file
// against a 2 s one, so that start-up and exit drop out. Counters:
// x_real_time (KORVAN_BIN's best iteration) and, with KOR_BENCH_BASELINE,
// x_real_time_baseline and speedup.
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/programs/korvan_runs.h"
#include "tests/support/common/wav_bytes.h"

namespace {

constexpr int rate = 44100;

// A 440 Hz tone over noise, seconds long, as 16-bit samples.
std::string toneOverNoise(int seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds) * rate);
  unsigned noise = 1;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    noise = noise * 1103515245u + 12345u;
    samples[k] = static_cast<std::int16_t>(6000 * std::sin(2 * M_PI * 440 * k / rate) +
                                           static_cast<double>(noise >> 20) - 2048.0);
  }
  return wavBytes(rate, 1, samples);
}

double analyseSeconds(benchmark::State& state, const WorkFolder& folder, const std::string& program,
                      const std::string& block, const std::string& file) {
  const auto start = std::chrono::steady_clock::now();
  const ProgramResult result = runProgramIn(folder, program, {"--analyse", block, file}, {});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (result.exitCode != 0) state.SkipWithError((program + ": " + result.err).c_str());
  return seconds;
}

void analyse(benchmark::State& state) {
  const std::string block = "-b" + std::to_string(state.range(0));
  WorkFolder folder;
  folder.write("SHORT.WAV", toneOverNoise(2));
  folder.write("LONG.WAV", toneOverNoise(62));
  const std::vector<double> best = bestCosts(state, [&](const std::string& program) {
    return analyseSeconds(state, folder, program, block, "LONG.WAV") -
           analyseSeconds(state, folder, program, block, "SHORT.WAV");
  });
  state.counters["x_real_time"] = 60.0 / best[0];
  if (best.size() > 1) {
    state.counters["x_real_time_baseline"] = 60.0 / best[1];
    state.counters["speedup"] = best[1] / best[0];
  }
}

}  // namespace

BENCHMARK(analyse)->Arg(1)->Arg(16)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
