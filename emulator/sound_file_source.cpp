#include "emulator/sound_file_source.h"

#include <sndfile.h>

#include <algorithm>
#include <bit>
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

// monoSample of each of n frames of one channel, in lanes: + 0 turns -0
// into 0 as its sum does, and a sample whose exponent is all ones (not
// finite) is silence.
void monoOfOneChannel(const float* frames, std::size_t n, float* out) {
  using Floats = float __attribute__((vector_size(16)));
  using Words = std::int32_t __attribute__((vector_size(16)));
  constexpr std::int32_t exponent = 0x7f800000;
  std::size_t f = 0;
  for (; f + 4 <= n; f += 4) {
    Floats v;
    __builtin_memcpy(&v, frames + f, sizeof v);
    const Words finite = (std::bit_cast<Words>(v) & exponent) != exponent;
    const Floats sum = v + 0.0f;
    const Words kept = std::bit_cast<Words>(sum) & finite;
    __builtin_memcpy(out + f, &kept, sizeof kept);
  }
  for (; f < n; ++f) out[f] = monoSample(frames + f, 1);
}

// Every frame of the file mixed to mono, read a piece at a time, so that the
// memory used follows what the file really holds, not what its header
// claims: the frames it claims (up to the limit) are only set aside, and
// the pages of what it does not hold are never touched. False when the
// file holds more than frameLimit frames.
bool readMono(SNDFILE* file, int channels, sf_count_t claimedFrames, std::size_t frameLimit,
              std::vector<float>& mono) {
  if (claimedFrames > 0)
    mono.reserve(std::min(static_cast<std::size_t>(claimedFrames), frameLimit));
  std::vector<float> frames(static_cast<std::size_t>(framesPerRead) * channels);
  for (;;) {
    const sf_count_t got = sf_readf_float(file, frames.data(), framesPerRead);
    if (got <= 0) return true;
    const std::size_t at = mono.size(), n = static_cast<std::size_t>(got);
    if (at + n > frameLimit) return false;
    mono.resize(at + n);
    float* out = mono.data() + at;
    if (channels == 1) {
      monoOfOneChannel(frames.data(), n, out);
    } else {
      for (std::size_t f = 0; f < n; ++f) out[f] = monoSample(&frames[f * channels], channels);
    }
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
  const bool whole =
      problem.empty() && readMono(file, info.channels, info.frames, frameLimit, mono);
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

// The moments' nearest sample of a signal at the moments' own rate: the
// frame's index plus the start's moment in samples, rounded half up.
std::uint64_t SoundFileSource::nearestIndex(const SampleMoments& at) {
  const unsigned __int128 perSecond = static_cast<unsigned __int128>(at.rate.denominator) * 1000000;
  const unsigned __int128 twice =
      2 * static_cast<unsigned __int128>(at.startMicroseconds) * at.rate.numerator;
  return at.firstFrame + static_cast<std::uint64_t>((twice + perSecond) / (2 * perSecond));
}

bool SoundFileSource::atFileRate(const SampleMoments& at) const {
  return at.rate.numerator == static_cast<std::uint64_t>(fileRate_) * at.rate.denominator;
}

void SoundFileSource::render(const SampleMoments& at, std::size_t n, double* volts) {
  if (atFileRate(at))
    renderAtFileRate(nearestIndex(at), n, volts);
  else
    renderConverted(at, n, volts);
}

const double* SoundFileSource::heldVolts(const SampleMoments& at, std::size_t n) {
  if (atFileRate(at)) return nullptr;  // scaled from the file's own samples as they are asked
  return resamplerFor(at.rate).held(static_cast<std::int64_t>(nearestIndex(at)), n);
}

LoopResampler& SoundFileSource::resamplerFor(ExactRate rate) {
  if (!resampler_ || !(resamplerRate_ == rate)) {
    resampler_ = std::make_unique<LoopResampler>(samples_, fileRate_, rate, fullScale_);
    resamplerRate_ = rate;
  }
  return *resampler_;
}

// Each moment is the converted signal's nearest sample; a render that
// continues the last one goes on from where that ended.
void SoundFileSource::renderConverted(const SampleMoments& at, std::size_t n, double* volts) {
  resamplerFor(at.rate).read(static_cast<std::int64_t>(nearestIndex(at)), n, volts);
}

// At the file's own rate the samples are the loop's from first on, wrapped
// into the loop: a run up to the loop's end at a time.
void SoundFileSource::renderAtFileRate(std::uint64_t first, std::size_t n, double* volts) const {
  const std::size_t length = samples_.size();
  const double scale = fullScale_;  // kept in a register, whatever volts points at
  std::size_t index = static_cast<std::size_t>(first % length);
  while (n > 0) {
    const std::size_t run = std::min(n, length - index);
    const float* from = samples_.data() + index;
    std::size_t k = 0;
    for (; k + 4 <= run; k += 4) {  // four at a time, which the compiler puts in lanes
      volts[k] = from[k] * scale;
      volts[k + 1] = from[k + 1] * scale;
      volts[k + 2] = from[k + 2] * scale;
      volts[k + 3] = from[k + 3] * scale;
    }
    for (; k < run; ++k) volts[k] = from[k] * scale;
    volts += run;
    n -= run;
    index = 0;
  }
}
