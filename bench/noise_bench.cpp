// The noise generators alone, a block of 16384 samples at a time, in
// seconds per sample: pink noise's filter chain and the ziggurat's draws
// set the pink rows of the fast-clock benchmark, where a program run is too
// noisy on a loaded machine to show a change of a few per cent.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "emulator/signal_generators.h"

namespace {

void noiseBlock(benchmark::State& state, std::unique_ptr<SignalSource> (*make)(double)) {
  const std::unique_ptr<SignalSource> source = make(0.1);
  std::vector<double> volts(16384);
  for (auto _ : state) {
    source->render({0, {44100}}, volts.size(), volts.data());
    benchmark::DoNotOptimize(volts.data());
    benchmark::ClobberMemory();
  }
  // Seconds per sample (shown as n for nanoseconds).
  state.counters["per_sample"] = benchmark::Counter(
      static_cast<double>(volts.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(noiseBlock, pink, makePinkNoise);
BENCHMARK_CAPTURE(noiseBlock, white, makeWhiteNoise);
