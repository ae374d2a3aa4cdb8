// The analysis of one block against FFTW's single-precision complex transform
// (planned with FFTW_MEASURE) of the same size, side by side in one run.
// Every case times only the work itself: inputs are restored between
// iterations outside the timed part. Each case also runs FFTW's transform of
// its block size once per iteration, timed apart, and reports its own time
// over FFTW's as the counter x_fftw: both measured under the same load.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/band_aggregation.h"
#include "analyser/analysis/band_grid.h"
#include "analyser/analysis/fft.h"
#include "analyser/analysis/line_powers.h"
#include "analyser/analysis/window_scale.h"
#include "analyser/spectrum_data.h"
#include "tests/support/analysis/fft_reference.h"

namespace {

using Clock = std::chrono::steady_clock;

// A block of audio-like 16-bit samples: two tones in noise.
std::vector<std::int16_t> audioBlock(unsigned n) {
  std::mt19937 rng(n);
  std::normal_distribution<double> noise(0.0, 800.0);
  std::vector<std::int16_t> block(n);
  for (unsigned i = 0; i < n; ++i) {
    const double v = 9000 * std::sin(0.0713 * i) + 3000 * std::sin(1.37 * i) + noise(rng);
    block[i] = static_cast<std::int16_t>(std::lround(v));
  }
  return block;
}

// The sample buffer and the two FFT arrays, laid out as the program lays
// them out, holding one windowed block; the line and band powers; the band
// grid of 44100 Hz and 20 bands per decade.
struct AnalysisArrays {
  static constexpr double powerFloor = 1e-28;
  static constexpr WindowType window = WindowType::hanning;

  std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(3 * 65536 + 64);
  std::uint8_t* samples;
  float* re;
  float* im;
  unsigned n;
  std::vector<float> inputRe;
  std::vector<float> inputIm;
  std::vector<double> linePowers;
  std::vector<double> bandPower = std::vector<double>(maxBands);
  BandEdgeCache edges;
  BandGrid grid;
  FftPlan plan;

  explicit AnalysisArrays(unsigned points)
      : samples(memory.data() + (64 - reinterpret_cast<std::uintptr_t>(memory.data()) % 64)),
        re(reinterpret_cast<float*>(samples + 65536)),
        im(reinterpret_cast<float*>(samples + 2 * 65536)),
        n(points),
        linePowers(points / 2),
        plan(points) {
    setup.blockSize = static_cast<std::uint16_t>(n);
    setup.sampleRate = 44100;
    setup.bandsPerDecade = 20;
    spectrum.firstBand = 0;
    buildFrequencyAxis();
    grid = {spectrum.lineSpacing, setup.bandsPerDecade, spectrum.firstBand, spectrum.bandCount,
            spectrum.bandCentre};
    const auto block = audioBlock(n);
    std::memcpy(samples, block.data(), n * sizeof(std::int16_t));
    windowBlock();
    inputRe.assign(re, re + n);
    inputIm.assign(im, im + n);
  }

  void restore() {
    std::memcpy(re, inputRe.data(), inputRe.size() * sizeof(float));
    std::memcpy(im, inputIm.data(), inputIm.size() * sizeof(float));
  }

  void windowBlock() { windowAndScale(samples, SampleFormat::signed16, window, n, re, im); }
  void sumBands() {
    computeLinePowers(re, im, n / 2, linePowers.data());
    aggregateBands(linePowers.data(), n / 2, grid, powerFloor, bandPower.data(), edges);
  }
  // The whole analysis of one block.
  void analyse() {
    windowBlock();
    plan.transformReal(re, im);
    sumBands();
  }
};

template <typename Work>
double secondsOf(Work work) {
  const auto start = Clock::now();
  work();
  const auto stop = Clock::now();
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(stop - start).count();
}

// FFTW's in-place forward transform of one block, loaded from the arrays'
// saved input before each run.
class FftwTransform {
 public:
  explicit FftwTransform(unsigned n)
      : n_(static_cast<int>(n)),
        data_(static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * n))),
        plan_(fftwf_plan_dft_1d(n_, data_, data_, FFTW_FORWARD, FFTW_MEASURE)) {}
  ~FftwTransform() {
    fftwf_destroy_plan(plan_);
    fftwf_free(data_);
  }
  FftwTransform(const FftwTransform&) = delete;
  FftwTransform& operator=(const FftwTransform&) = delete;

  double timedRun(const AnalysisArrays& arrays) {
    for (int i = 0; i < n_; ++i) {
      data_[i][0] = arrays.inputRe[i];
      data_[i][1] = arrays.inputIm[i];
    }
    return secondsOf([this] { fftwf_execute(plan_); });
  }

 private:
  int n_;
  fftwf_complex* data_;
  fftwf_plan plan_;
};

template <typename Work>
void timeEach(benchmark::State& state, AnalysisArrays& arrays, Work work) {
  FftwTransform fftw(arrays.n);
  double ours = 0.0;
  double theirs = 0.0;
  for (auto _ : state) {
    arrays.restore();
    const double seconds = secondsOf(work);
    state.SetIterationTime(seconds);
    ours += seconds;
    theirs += fftw.timedRun(arrays);
  }
  state.counters["x_fftw"] = theirs > 0.0 ? ours / theirs : 0.0;
}

void fftAlone(benchmark::State& state) {
  AnalysisArrays arrays(static_cast<unsigned>(state.range(0)));
  timeEach(state, arrays, [&arrays] { arrays.plan.transform(arrays.re, arrays.im); });
}

// The same on the window's real points, as the program runs it.
void fftOfRealPoints(benchmark::State& state) {
  AnalysisArrays arrays(static_cast<unsigned>(state.range(0)));
  timeEach(state, arrays, [&arrays] { arrays.plan.transformReal(arrays.re, arrays.im); });
}

void plainLoop(benchmark::State& state) {
  AnalysisArrays arrays(static_cast<unsigned>(state.range(0)));
  timeEach(state, arrays, [&arrays] { referenceFft(arrays.re, arrays.im, arrays.n); });
}

// windowAndScale, fft, the line powers and aggregateBands: the whole
// analysis of one block.
void wholeBlock(benchmark::State& state) {
  AnalysisArrays arrays(static_cast<unsigned>(state.range(0)));
  timeEach(state, arrays, [&arrays] { arrays.analyse(); });
}

void windowAlone(benchmark::State& state) {
  AnalysisArrays arrays(static_cast<unsigned>(state.range(0)));
  timeEach(state, arrays, [&arrays] { arrays.windowBlock(); });
}

void bandsAlone(benchmark::State& state) {
  AnalysisArrays arrays(static_cast<unsigned>(state.range(0)));
  arrays.plan.transform(arrays.re, arrays.im);
  arrays.inputRe.assign(arrays.re, arrays.re + arrays.n);
  arrays.inputIm.assign(arrays.im, arrays.im + arrays.n);
  timeEach(state, arrays, [&arrays] { arrays.sumBands(); });
}

void fftwComplex(benchmark::State& state) {
  AnalysisArrays arrays(static_cast<unsigned>(state.range(0)));
  FftwTransform fftw(arrays.n);
  for (auto _ : state) state.SetIterationTime(fftw.timedRun(arrays));
}

// FFTW's real-input transform (r2c, FFTW_MEASURE, out of place) of a block
// of random samples: what a peer analyser would run on real audio, at every
// block size KORVAN offers. A yardstick only: it changes the arithmetic.
void fftwRealInput(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  float* in = static_cast<float*>(fftwf_malloc(sizeof(float) * n));
  auto* out = static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (n / 2 + 1)));
  fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
  std::mt19937 rng(static_cast<unsigned>(n));
  std::uniform_real_distribution<float> sample(-32768.0f, 32767.0f);
  std::vector<float> block(n);
  for (float& v : block) v = sample(rng);
  for (auto _ : state) {
    std::memcpy(in, block.data(), sizeof(float) * n);
    state.SetIterationTime(secondsOf([plan] { fftwf_execute(plan); }));
  }
  fftwf_destroy_plan(plan);
  fftwf_free(out);
  fftwf_free(in);
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1024)->Arg(4096)->Arg(16384)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(fftwComplex)->Apply(sizes);
BENCHMARK(fftAlone)->Apply(sizes);
BENCHMARK(fftOfRealPoints)->Apply(sizes);
BENCHMARK(wholeBlock)->Apply(sizes);
BENCHMARK(windowAlone)->Apply(sizes);
BENCHMARK(bandsAlone)->Apply(sizes);
BENCHMARK(plainLoop)->Apply(sizes);

BENCHMARK(fftwRealInput)
    ->RangeMultiplier(2)
    ->Range(1024, 16384)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
