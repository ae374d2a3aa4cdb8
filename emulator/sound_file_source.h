#pragma once
// A sound file on a jack (libsndfile): looped, channels mixed to mono, and
// resampled to the card's rate. The file's full scale is the jack's
// full-scale voltage, so at 0 dB the card records the file's own samples.
// At the file's own rate the samples are taken as they are (the moment is
// rounded to the nearest file sample, half up); at another rate the looped
// file is converted by libsoxr (see loop_resampler.h) and the moment is
// rounded to the nearest sample of the converted signal. A header outside what a sound
// file can be (rate, channels) is refused, and so is a file longer than the
// frame limit.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulator/jacks.h"
#include "emulator/loop_resampler.h"

// libsndfile's open file and its description, declared as libsndfile
// declares them.
typedef struct sf_private_tag SNDFILE;
struct SF_INFO;

// 2^27 frames: 512 MB of mono samples, 50 minutes at 44.1 kHz. A few
// kilobytes of compressed silence can decode to more than the machine has.
constexpr std::size_t soundFileMostFrames = std::size_t{1} << 27;

class SoundFileSource : public SignalSource {
 public:
  // nullptr and error set when the file cannot be read.
  static std::unique_ptr<SoundFileSource> open(const std::string& path, double fullScaleVolts,
                                               std::string& error,
                                               std::size_t frameLimit = soundFileMostFrames);
  // The same for a file opened by the caller (sf_open_virtual, say), which
  // is closed here in every case; path only names it in the error.
  static std::unique_ptr<SoundFileSource> fromOpenFile(
      SNDFILE* file, const SF_INFO& info, const std::string& path, double fullScaleVolts,
      std::string& error, std::size_t frameLimit = soundFileMostFrames);
  void render(const SampleMoments& at, std::size_t n, double* volts) override;
  // A converted file's samples where they lie in one kept stretch.
  const double* heldVolts(const SampleMoments& at, std::size_t n) override;
  // Each moment's sample is found from its frame's index alone.
  bool alikeInAnyPieces() const override { return true; }

 private:
  SoundFileSource(std::vector<float> samples, int fileRate, double fullScale)
      : samples_(std::move(samples)), fileRate_(fileRate), fullScale_(fullScale) {}
  static std::uint64_t nearestIndex(const SampleMoments& at);
  void renderAtFileRate(std::uint64_t first, std::size_t n, double* volts) const;
  void renderConverted(const SampleMoments& at, std::size_t n, double* volts);
  bool atFileRate(const SampleMoments& at) const;
  LoopResampler& resamplerFor(ExactRate rate);

  const std::vector<float> samples_;
  const int fileRate_;
  const double fullScale_;
  // The conversion to the rate last asked for.
  std::unique_ptr<LoopResampler> resampler_;
  ExactRate resamplerRate_;
};
