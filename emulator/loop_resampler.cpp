#include "emulator/loop_resampler.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace {

// Converted samples per run, at least: the lead fed before each run costs
// about 1 % of it at the usual rates.
constexpr std::int64_t shortestRun = std::int64_t{1} << 16;
// Loop samples handed to the converter at a time, and output dropped at a
// time.
constexpr std::size_t stagedSamples = 4096;
constexpr std::size_t droppedSamples = 4096;
// Runs that take more loop samples than this many times what they give are
// not converted whole.
constexpr std::int64_t mostInputPerOutput = 8;

std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

soxr* createConverter(double fileRate, double rate, double scale) {
  const soxr_io_spec_t io = [scale] {
    soxr_io_spec_t spec = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT64_I);
    spec.scale = scale;
    return spec;
  }();
  // High quality: 20 bits, pass band flat to 0.913 of the lower Nyquist
  // frequency, stop band from it on; one thread, so that it is repeatable.
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, SOXR_LINEAR_PHASE);
  const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
  soxr_error_t error = nullptr;
  soxr* converter = soxr_create(fileRate, rate, 1, &error, &io, &quality, &runtime);
  if (converter == nullptr || error != nullptr)
    throw std::runtime_error(std::string("cannot convert the sound file's rate: ") +
                             soxr_strerror(error));
  return converter;
}

}  // namespace

void LoopResampler::Deleter::operator()(soxr* converter) const {
  soxr_delete(converter);
}

LoopResampler::LoopResampler(const std::vector<float>& loop, int fileRate, ExactRate rate,
                             double scale, std::size_t keptAtMost)
    : loop_(loop),
      converter_(createConverter(fileRate, rate.hz(), scale)),
      staged_(stagedSamples),
      dropped_(droppedSamples),
      keptAtMost_(keptAtMost) {
  // The common grid: loop sample i and converted sample m sound together
  // when i * numerator == m * fileRate * denominator.
  const std::uint64_t fileSide = static_cast<std::uint64_t>(fileRate) * rate.denominator;
  const std::uint64_t common = std::gcd(rate.numerator, fileSide);
  const auto periodOutput = static_cast<std::int64_t>(rate.numerator / common);
  const auto periodInput = static_cast<std::int64_t>(fileSide / common);
  const std::int64_t periods = std::max<std::int64_t>(1, shortestRun / periodOutput);
  runOutput_ = periods * periodOutput;
  runInput_ = periods * periodInput;
  // What the converter takes in before its first sample comes out covers
  // its filter's reach ahead, and so, the filter being symmetric, its reach
  // behind: fed before a run's first moment, in whole periods of the grid,
  // it leaves every kept sample as it would be in an endless stream.
  if (soxr_set_input_fn(converter_.get(), supply, this, stagedSamples) != nullptr)
    throw std::runtime_error("cannot feed the sound file to its rate conversion");
  double first = 0;
  produce(&first, 1);
  const std::int64_t leadPeriods =
      (static_cast<std::int64_t>(fed_) + periodInput - 1) / periodInput;
  lead_ = leadPeriods * periodInput;
  leadOutput_ = leadPeriods * periodOutput;
  keepsRuns_ = runInput_ <= mostInputPerOutput * runOutput_;
  // The runs' first loop samples step by runInput around the loop: as many
  // runs as that takes to come back to the first.
  const auto length = static_cast<std::uint64_t>(loop_.size());
  const std::uint64_t distinct =
      length / std::gcd(static_cast<std::uint64_t>(runInput_) % length, length);
  if (keepsRuns_ && distinct * static_cast<std::uint64_t>(runOutput_) <= keptAtMost_) {
    for (std::uint64_t run = 0; run < distinct; ++run) keptRun(static_cast<std::int64_t>(run));
  }
}

LoopResampler::~LoopResampler() = default;

std::size_t LoopResampler::supply(void* self, const void** data, std::size_t requested) {
  auto& resampler = *static_cast<LoopResampler*>(self);
  const std::vector<float>& loop = resampler.loop_;
  const std::size_t n = std::min(requested, resampler.staged_.size());
  for (std::size_t k = 0; k < n;) {
    const std::size_t piece = std::min(n - k, loop.size() - resampler.loopAt_);
    std::copy_n(loop.begin() + static_cast<std::ptrdiff_t>(resampler.loopAt_), piece,
                resampler.staged_.begin() + static_cast<std::ptrdiff_t>(k));
    k += piece;
    resampler.loopAt_ = (resampler.loopAt_ + piece) % loop.size();
  }
  resampler.fed_ += n;
  *data = resampler.staged_.data();
  return n;
}

std::size_t LoopResampler::runKey(std::int64_t run) const {
  const auto length = static_cast<__int128>(loop_.size());
  __int128 at = (static_cast<__int128>(run) * runInput_ - lead_) % length;
  if (at < 0) at += length;
  return static_cast<std::size_t>(at);
}

const std::vector<double>* LoopResampler::keptRun(std::int64_t run) {
  if (!keepsRuns_) return nullptr;
  const std::size_t key = runKey(run);
  if (const auto found = kept_.find(key); found != kept_.end()) return &found->second;
  const auto samples = static_cast<std::size_t>(runOutput_);
  if (keptSamples_ + samples > keptAtMost_) return nullptr;
  std::vector<double> converted(samples);
  startRun(run);
  produce(converted.data(), samples);
  keptSamples_ += samples;
  return &kept_.emplace(key, std::move(converted)).first->second;
}

void LoopResampler::startRun(std::int64_t run) {
  soxr_clear(converter_.get());
  soxr_set_input_fn(converter_.get(), supply, this, stagedSamples);
  loopAt_ = runKey(run);
  runStart_ = run * runOutput_;
  running_ = true;
  drop(leadOutput_);
  produced_ = 0;
}

void LoopResampler::produce(double* out, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const std::size_t got = soxr_output(converter_.get(), out + done, n - done);
    if (got == 0) {  // the converter failed: silence rather than a hang
      std::fill(out + done, out + n, 0.0);
      break;
    }
    done += got;
  }
  produced_ += static_cast<std::int64_t>(n);
}

void LoopResampler::drop(std::int64_t n) {
  while (n > 0) {
    const auto piece = static_cast<std::size_t>(
        std::min<std::int64_t>(n, static_cast<std::int64_t>(dropped_.size())));
    produce(dropped_.data(), piece);
    n -= static_cast<std::int64_t>(piece);
  }
}

void LoopResampler::readStreamed(std::int64_t run, std::int64_t offset, std::size_t n,
                                 double* out) {
  if (!running_ || runStart_ != run * runOutput_ || offset < produced_) startRun(run);
  drop(offset - produced_);
  produce(out, n);
}

const double* LoopResampler::held(std::int64_t first, std::size_t n) {
  const std::int64_t run = floorDivide(first, runOutput_);
  const std::int64_t offset = first - run * runOutput_;
  if (static_cast<std::int64_t>(n) > runOutput_ - offset) return nullptr;
  const std::vector<double>* kept = keptRun(run);
  return kept != nullptr ? kept->data() + offset : nullptr;
}

void LoopResampler::read(std::int64_t first, std::size_t n, double* out) {
  while (n > 0) {
    const std::int64_t run = floorDivide(first, runOutput_);
    const std::int64_t offset = first - run * runOutput_;
    const auto take = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(n), runOutput_ - offset));
    if (const std::vector<double>* kept = keptRun(run))
      std::copy_n(kept->begin() + offset, take, out);
    else
      readStreamed(run, offset, take, out);
    out += take;
    first += static_cast<std::int64_t>(take);
    n -= take;
  }
}
