// One block of the largest size (16384 samples) from a sound file on a jack,
// resampled from the file's rate to the card's: the cost per block grows
// with the ratio of the rates, up to the highest file rate taken (768 kHz)
// over the lowest card rate (3906 Hz on the 8-bit path).
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "emulator/sound_file_source.h"

namespace {

// A second of noise-like samples at rate, written as a WAV for the source.
std::string writeSoundFile(int rate) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("kor-bench-" + std::to_string(::getpid()) + ".wav"))
                               .string();
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  std::vector<short> samples(static_cast<std::size_t>(rate));
  for (std::size_t k = 0; k < samples.size(); ++k)
    samples[k] = static_cast<short>((k * 7919) % 60000 - 30000);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
  return path;
}

void BM_SoundFileBlock(benchmark::State& state) {
  const int fileRate = static_cast<int>(state.range(0));
  const ExactRate cardRate{static_cast<std::uint64_t>(state.range(1))};
  const std::string path = writeSoundFile(fileRate);
  std::string error;
  auto source = SoundFileSource::open(path, 1.0, error);
  std::filesystem::remove(path);
  if (!source) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> volts(16384);
  SampleMoments moments{0, cardRate};
  for (auto _ : state) {
    source->render(moments, volts.size(), volts.data());
    benchmark::DoNotOptimize(volts.data());
    moments = moments.after(volts.size());
  }
  state.counters["ratio"] = fileRate / cardRate.hz();
}

BENCHMARK(BM_SoundFileBlock)
    ->Args({44100, 44100})
    ->Args({48000, 44100})
    ->Args({96000, 22050})
    ->Args({768000, 44100})
    ->Args({768000, 3906})
    ->Unit(benchmark::kMillisecond);

}  // namespace
