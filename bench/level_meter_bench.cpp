// The sound level meter alone: one second of pink noise at 44100 Hz as the
// card's 16-bit samples, measured block by block as a metered measurement
// measures it, at 1024 and 16384 samples a block. meterOnly is the meter
// itself; withHistory adds the level history's 1 s periods around it.
// Counter: x_real_time (seconds of audio per processor second); the time
// column is what a second of audio takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "analyser/analysis/level_history.h"
#include "analyser/analysis/sound_level_meter.h"

namespace {

constexpr double rate = 44100;

// White noise through a sum of one-pole low passes (about -3 dB per octave
// from 10 Hz to 10 kHz), scaled to an RMS of a quarter of full scale, as
// little-endian 16-bit samples.
std::vector<std::uint8_t> pinkNoiseSecond() {
  const auto n = static_cast<std::size_t>(rate);
  std::mt19937 rng(29);
  std::normal_distribution<double> white(0.0, 1.0);
  constexpr double poles[] = {0.99886, 0.99332, 0.96900, 0.86650, 0.55000, -0.7616};
  constexpr double gains[] = {0.0555179, 0.0750759, 0.1538520, 0.3104856, 0.5329522, -0.0168980};
  double state[6] = {};
  std::vector<double> pink(n);
  double sumSquares = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = white(rng);
    double v = 0.5362 * w;
    for (int k = 0; k < 6; ++k) {
      state[k] = poles[k] * state[k] + gains[k] * w;
      v += state[k];
    }
    pink[i] = v;
    sumSquares += v * v;
  }
  const double scale = 0.25 * 32767 / std::sqrt(sumSquares / n);
  std::vector<std::uint8_t> bytes(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    const long v = std::lround(std::clamp(pink[i] * scale, -32768.0, 32767.0));
    const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    bytes[2 * i] = static_cast<std::uint8_t>(word & 0xff);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(word >> 8);
  }
  return bytes;
}

// Seconds of audio per second of processor time (a shared machine's load
// leaves it alone).
void reportRate(benchmark::State& state, std::size_t samples) {
  state.counters["x_real_time"] =
      benchmark::Counter(samples / rate, benchmark::Counter::kIsIterationInvariantRate);
}

// Calls measure(block, count) over the second, block by block.
template <class Measure>
void overTheSecond(const std::vector<std::uint8_t>& bytes, unsigned block, Measure measure) {
  const auto n = static_cast<unsigned>(bytes.size() / 2);
  for (unsigned at = 0; at < n; at += block)
    measure(bytes.data() + 2 * at, std::min(block, n - at));
}

void meterOnly(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = pinkNoiseSecond();
  const auto block = static_cast<unsigned>(state.range(0));
  SoundLevelMeter meter(rate);
  for (auto _ : state) {
    overTheSecond(bytes, block, [&meter](const std::uint8_t* samples, unsigned count) {
      meter.measure(samples, SampleFormat::signed16, count);
    });
    benchmark::DoNotOptimize(meter.sinceStart());
  }
  reportRate(state, bytes.size() / 2);
}

void withHistory(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = pinkNoiseSecond();
  const auto block = static_cast<unsigned>(state.range(0));
  LevelHistory history(rate, static_cast<std::uint64_t>(rate), 0, 0);
  for (auto _ : state) {
    overTheSecond(bytes, block, [&history](const std::uint8_t* samples, unsigned count) {
      history.measureBlock(samples, SampleFormat::signed16, count);
      history.addBandPowers(nullptr);
      history.clearCompleted();
    });
    benchmark::DoNotOptimize(history.meter().sinceStart());
  }
  reportRate(state, bytes.size() / 2);
}

}  // namespace

BENCHMARK(meterOnly)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(withHistory)->Arg(1024)->Arg(16384)->Unit(benchmark::kMillisecond);
