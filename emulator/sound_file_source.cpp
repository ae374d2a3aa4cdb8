#include "emulator/sound_file_source.h"

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// What a sound file can honestly hold.
constexpr int lowestFileRate = 1, highestFileRate = 768000;
constexpr int mostChannels = 8;
// The frames read at a time while mixing to mono.
constexpr sf_count_t framesPerRead = 4096;

// "" when the header describes a sound file of this kind, else what is wrong.
std::string headerProblem(const SF_INFO& info) {
  if (info.samplerate < lowestFileRate || info.samplerate > highestFileRate) {
    return "a rate of " + std::to_string(info.samplerate) + " Hz (not " +
           std::to_string(lowestFileRate) + " to " + std::to_string(highestFileRate) + " Hz)";
  }
  if (info.channels < 1 || info.channels > mostChannels) {
    return std::to_string(info.channels) + " channels (not 1 to " + std::to_string(mostChannels) +
           ")";
  }
  return "";
}

// The mean of a frame's channels; a sample that is not a number or not
// finite counts as silence.
float monoSample(const float* frame, int channels) {
  double sum = 0;
  for (int c = 0; c < channels; ++c) {
    if (std::isfinite(frame[c])) sum += frame[c];
  }
  return static_cast<float>(sum / channels);
}

// Every frame of the file mixed to mono, read a piece at a time, so that the
// memory follows what the file really holds, not what its header claims.
// False when the file holds more than frameLimit frames.
bool readMono(SNDFILE* file, int channels, std::size_t frameLimit, std::vector<float>& mono) {
  std::vector<float> frames(static_cast<std::size_t>(framesPerRead) * channels);
  for (;;) {
    const sf_count_t got = sf_readf_float(file, frames.data(), framesPerRead);
    if (got <= 0) return true;
    if (mono.size() + static_cast<std::size_t>(got) > frameLimit) return false;
    for (sf_count_t f = 0; f < got; ++f)
      mono.push_back(monoSample(&frames[f * channels], channels));
  }
}

}  // namespace

std::unique_ptr<SoundFileSource> SoundFileSource::open(const std::string& path,
                                                       double fullScaleVolts, std::string& error,
                                                       std::size_t frameLimit) {
  std::error_code ignored;
  const auto kind = std::filesystem::status(path, ignored).type();
  if (kind != std::filesystem::file_type::regular &&
      kind != std::filesystem::file_type::not_found) {
    error = "cannot read the sound file " + path + " (not a regular file)";
    return nullptr;
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = "cannot read the sound file " + path + " (" + sf_strerror(nullptr) + ")";
    return nullptr;
  }
  return fromOpenFile(file, info, path, fullScaleVolts, error, frameLimit);
}

std::unique_ptr<SoundFileSource> SoundFileSource::fromOpenFile(SNDFILE* file, const SF_INFO& info,
                                                               const std::string& path,
                                                               double fullScaleVolts,
                                                               std::string& error,
                                                               std::size_t frameLimit) {
  const std::string problem = headerProblem(info);
  std::vector<float> mono;
  const bool whole = problem.empty() && readMono(file, info.channels, frameLimit, mono);
  sf_close(file);
  if (!problem.empty()) {
    error = "the sound file " + path + " claims " + problem;
    return nullptr;
  }
  if (!whole) {
    error = "the sound file " + path + " is longer than " + std::to_string(frameLimit) + " frames";
    return nullptr;
  }
  if (mono.empty()) {
    error = "the sound file " + path + " holds no samples";
    return nullptr;
  }
  return std::unique_ptr<SoundFileSource>(
      new SoundFileSource(std::move(mono), info.samplerate, fullScaleVolts));
}

void SoundFileSource::render(double start, double rate, std::size_t n, double* volts) {
  if (std::fabs(rate - fileRate_) < 1e-9)
    renderAtFileRate(start, rate, n, volts);
  else
    renderConverted(start, rate, n, volts);
}

// The first moment is rounded to the nearest converted sample, the others
// follow it one by one. A render that continues the last one (its first
// moment within half a sample of where that ended, give or take what the
// moments' arithmetic rounds) goes on from there, so that a moment half-way
// between two samples never repeats or skips one.
void SoundFileSource::renderConverted(double start, double rate, std::size_t n, double* volts) {
  if (!resampler_ || resamplerRate_ != rate) {
    resampler_ = std::make_unique<LoopResampler>(samples_, fileRate_, exactRate(rate), fullScale_);
    resamplerRate_ = rate;
  }
  const double position = start * rate;
  auto first = static_cast<std::int64_t>(std::llround(position));
  std::int64_t next = 0;
  if (resampler_->next(next) && std::fabs(position - static_cast<double>(next)) <= 0.5 + 1e-6)
    first = next;
  resampler_->read(first, n, volts);
}

// At the file's own rate each sample is the file's nearest one, exactly the
// loop's sample llround(position) modulo its length, but without a library
// call and a division per sample: the nearest index is rounded half away
// from zero by adding the largest double below one half and truncating, and
// the indices, which rise by about one a sample, are wrapped into the loop
// by the one offset of the current pass through it.
void SoundFileSource::renderAtFileRate(double start, double rate, std::size_t n,
                                       double* volts) const {
  const auto length = static_cast<long long>(samples_.size());
  long long passStart = 0;  // index of the loop's first sample in this pass
  for (std::size_t k = 0; k < n; ++k) {
    const double position = (start + k / rate) * fileRate_;
    const auto index =
        static_cast<long long>(position + std::copysign(0.49999999999999994, position));
    long long wrapped = index - passStart;
    if (wrapped < 0 || wrapped >= length) {
      wrapped = index % length;
      if (wrapped < 0) wrapped += length;
      passStart = index - wrapped;
    }
    volts[k] = samples_[static_cast<std::size_t>(wrapped)] * fullScale_;
  }
}
