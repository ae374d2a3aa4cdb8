#pragma once
// A looped sound converted to another rate by libsoxr (high quality, linear
// phase): the loop is one periodic signal, fed to the converter around and
// around, so the loop point joins like any other moment. The converted
// signal's sample m sounds at m / rate seconds, the loop's sample i at
// i / fileRate seconds.
//
// It is converted in runs of whole periods of the two rates' common grid
// (where a sample of each falls at the same moment), each run started
// afresh at its first moment with the loop's samples before it fed first
// and the converter's output for them dropped. Every sample is therefore
// the same whatever was read before it and in what pieces: the recording
// is the same in every run and under every clock.
//
// A run depends only on the loop sample it starts after its lead, and the
// runs come round again with the loop: each one is converted once and
// kept, up to a bound of memory (64 MB unless asked otherwise), so that a
// looped file is converted once.
// When all of a loop's runs fit, they are converted at the start; runs
// that would take far more loop samples than they give (a rate far below
// the file's) are streamed as they are read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "emulator/sample_moments.h"

struct soxr;

class LoopResampler {
 public:
  // The loop is read where it is, so it must outlive the resampler and stay
  // unchanged; every sample is multiplied by scale. The loop holds at least
  // one sample, and rate.numerator is at least one. At most keptAtMost
  // converted samples are kept.
  LoopResampler(const std::vector<float>& loop, int fileRate, ExactRate rate, double scale,
                std::size_t keptAtMost = std::size_t{1} << 23);
  ~LoopResampler();
  LoopResampler(const LoopResampler&) = delete;
  LoopResampler& operator=(const LoopResampler&) = delete;

  // Samples first .. first + n - 1 of the converted signal.
  void read(std::int64_t first, std::size_t n, double* out);
  // The same samples where they lie in one kept run: a pointer to them,
  // valid as long as the resampler; otherwise nullptr.
  const double* held(std::int64_t first, std::size_t n);

 private:
  struct Deleter {
    void operator()(soxr* converter) const;
  };
  static std::size_t supply(void* self, const void** data, std::size_t requested);
  std::size_t runKey(std::int64_t run) const;
  // The run converted whole and kept, or nullptr when it is not kept.
  const std::vector<double>* keptRun(std::int64_t run);
  void readStreamed(std::int64_t run, std::int64_t offset, std::size_t n, double* out);
  void startRun(std::int64_t run);
  void produce(double* out, std::size_t n);
  void drop(std::int64_t n);

  const std::vector<float>& loop_;
  std::unique_ptr<soxr, Deleter> converter_;
  std::int64_t runOutput_ = 0;   // converted samples per run
  std::int64_t runInput_ = 0;    // loop samples per run
  std::int64_t lead_ = 0;        // loop samples fed before a run's first moment
  std::int64_t leadOutput_ = 0;  // converted samples they give, dropped
  std::int64_t runStart_ = 0;    // the current run's first converted sample
  std::int64_t produced_ = 0;    // of the current run
  bool running_ = false;         // a run has been started
  std::size_t loopAt_ = 0;       // the next loop sample to feed
  std::vector<float> staged_;    // loop samples handed to the converter
  std::vector<double> dropped_;  // output that is not asked for
  std::uint64_t fed_ = 0;        // loop samples handed over in all
  bool keepsRuns_ = false;       // runs are converted whole and kept
  std::unordered_map<std::size_t, std::vector<double>> kept_;  // by runKey
  std::size_t keptSamples_ = 0;
  const std::size_t keptAtMost_;
};
