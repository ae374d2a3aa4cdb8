// Fast-clock throughput: emulated seconds of measuring per wall second, per
// source and block size at 44100 Hz (a sound file at that rate and at 48000
// Hz, which is converted), at 1/6 octave and, for pink noise and the 48000
// Hz file, at 1/24 octave. The marginal rate: a run of 302 s of
// continuous averaging against a run of 2 s of the same script, so that
// start-up and exit drop out. Counters: x_real_time (KORVAN_BIN's best
// iteration) and, with KOR_BENCH_BASELINE, x_real_time_baseline and
// speedup (this build over the baseline), measured alternately.
#include <sndfile.h>

#include <cmath>

#include "bench/programs/korvan_runs.h"

namespace {

// The two runs' measuring, in emulated ms: long enough that the difference
// stands well above a loaded machine's jitter at some thousand times real
// time.
constexpr int shortMs = 2000, marginalMs = 300000;

// A second of a 440 Hz tone over noise at rate as a 16-bit WAV in the folder.
void writeSoundFile(const WorkFolder& folder, const std::string& name, int rate) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open((folder.path() / name).c_str(), SFM_WRITE, &info);
  if (file == nullptr) return;
  std::vector<short> samples(static_cast<std::size_t>(rate));
  unsigned noise = 1;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    noise = noise * 1103515245u + 12345u;
    const double v = 6000 * std::sin(2 * 3.14159265358979 * 440 * k / rate) +
                     static_cast<double>(noise >> 20) - 2048.0;
    samples[k] = static_cast<short>(v);
  }
  sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
}

// source is a KOR_CARD source; "file:" is completed with the path of a
// sound file at fileRate. bandsOption, when given, sets the bands per octave.
void fastClock(benchmark::State& state, const char* source, int fileRate = 44100,
               const char* bandsOption = nullptr) {
  const int blockK = static_cast<int>(state.range(0));
  WorkFolder folder;
  prepareFolder(folder);
  writeSoundFile(folder, "tone.wav", fileRate);
  std::string card = std::string("sb16 line=") + source;
  if (card.find("file:") != std::string::npos) card += (folder.path() / "tone.wav").string();
  KorvanRun run{card, {"-f44", "-b" + std::to_string(blockK)}};
  if (bandsOption != nullptr) run.args.push_back(bandsOption);
  auto keys = [](int ms) { return " s{WAIT:" + std::to_string(ms) + "}s{WAIT:100}en"; };
  const std::vector<double> best = bestCosts(state, [&](const std::string& program) {
    const double shortRun = runSeconds(state, folder, program, run, keys(shortMs));
    const double longRun = runSeconds(state, folder, program, run, keys(shortMs + marginalMs));
    return longRun - shortRun;
  });
  state.counters["x_real_time"] = marginalMs / 1000.0 / best[0];
  if (best.size() > 1) {
    state.counters["x_real_time_baseline"] = marginalMs / 1000.0 / best[1];
    state.counters["speedup"] = best[1] / best[0];
  }
}

void blockSizes(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(4)->Arg(16)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void smallestAndLargestBlocks(benchmark::internal::Benchmark* b) {
  b->Arg(1)->Arg(16)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(fastClock, pink, "noise:pink:0.1")->Apply(blockSizes);
BENCHMARK_CAPTURE(fastClock, white, "noise:white:0.1")->Apply(blockSizes);
BENCHMARK_CAPTURE(fastClock, sine, "sine:1000:0.3")->Apply(blockSizes);
BENCHMARK_CAPTURE(fastClock, file, "file:")->Apply(blockSizes);
BENCHMARK_CAPTURE(fastClock, file48k, "file:", 48000)->Apply(blockSizes);
BENCHMARK_CAPTURE(fastClock, pink_24th, "noise:pink:0.1", 44100, "-o24")
    ->Apply(smallestAndLargestBlocks);
BENCHMARK_CAPTURE(fastClock, file48k_24th, "file:", 48000, "-o24")->Apply(smallestAndLargestBlocks);
