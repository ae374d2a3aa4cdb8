#include "emulator/sound_file_source.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

// 512 MB of mono samples, 50 minutes at 44.1 kHz: a few kilobytes of
// compressed silence can decode to more than the machine has.
std::size_t soundFileFrameLimit = std::size_t{1} << 27;

namespace {

// Zero crossings of the interpolation kernel on each side, at the cut-off.
constexpr int kernelZeroCrossings = 16;
// Table points per zero crossing of the kernel.
constexpr int kernelSteps = 512;
// Below this cut-off (a file rate far above the card's) the kernel stops
// widening, so that one output sample never takes more than 2 * 16 * 256
// file samples. Honest rates stay above it: 768 kHz over the card's lowest
// 3906 Hz is a cut-off of 1/197.
constexpr double lowestKernelCutoff = 1.0 / 256;

// What a sound file can honestly hold.
constexpr int lowestFileRate = 1, highestFileRate = 768000;
constexpr int mostChannels = 8;
// The frames read at a time while mixing to mono.
constexpr sf_count_t framesPerRead = 4096;

double blackman(double u) {  // |u| <= 1
  return 0.42 + 0.5 * std::cos(std::numbers::pi * u) + 0.08 * std::cos(2 * std::numbers::pi * u);
}

double sinc(double x) {
  if (x == 0) return 1.0;
  double a = std::numbers::pi * x;
  return std::sin(a) / a;
}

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
// False when the file holds more than soundFileFrameLimit.
bool readMono(SNDFILE* file, int channels, std::vector<float>& mono) {
  std::vector<float> frames(static_cast<std::size_t>(framesPerRead) * channels);
  for (;;) {
    const sf_count_t got = sf_readf_float(file, frames.data(), framesPerRead);
    if (got <= 0) return true;
    if (mono.size() + static_cast<std::size_t>(got) > soundFileFrameLimit) return false;
    for (sf_count_t f = 0; f < got; ++f)
      mono.push_back(monoSample(&frames[f * channels], channels));
  }
}

}  // namespace

std::unique_ptr<SoundFileSource> SoundFileSource::open(const std::string& path,
                                                       double fullScaleVolts, std::string& error) {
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
  return fromOpenFile(file, info, path, fullScaleVolts, error);
}

std::unique_ptr<SoundFileSource> SoundFileSource::fromOpenFile(SNDFILE* file, const SF_INFO& info,
                                                               const std::string& path,
                                                               double fullScaleVolts,
                                                               std::string& error) {
  const std::string problem = headerProblem(info);
  std::vector<float> mono;
  const bool whole = problem.empty() && readMono(file, info.channels, mono);
  sf_close(file);
  if (!problem.empty()) {
    error = "the sound file " + path + " claims " + problem;
    return nullptr;
  }
  if (!whole) {
    error = "the sound file " + path + " is longer than " + std::to_string(soundFileFrameLimit) +
            " frames";
    return nullptr;
  }
  if (mono.empty()) {
    error = "the sound file " + path + " holds no samples";
    return nullptr;
  }
  return std::unique_ptr<SoundFileSource>(
      new SoundFileSource(std::move(mono), info.samplerate, fullScaleVolts));
}

double SoundFileSource::at(long long index) const {
  auto length = static_cast<long long>(samples_.size());
  long long wrapped = index % length;
  return samples_[static_cast<std::size_t>(wrapped < 0 ? wrapped + length : wrapped)];
}

// The kernel is tabulated once per cut-off, at kernelSteps points per zero
// crossing (its table is the same size at every cut-off), and read with
// linear interpolation between the points.
void SoundFileSource::buildKernel(double cutoff) {
  tableCutoff_ = cutoff;
  kernelCutoff_ = std::max(cutoff, lowestKernelCutoff);
  halfWidth_ = kernelZeroCrossings / kernelCutoff_;
  constexpr std::size_t points = kernelZeroCrossings * kernelSteps + 2;
  kernel_.assign(points, 0.0);
  for (std::size_t i = 0; i + 1 < points; ++i) {
    double u = static_cast<double>(i) / kernelSteps;  // in zero crossings
    kernel_[i] = kernelCutoff_ * sinc(u) * blackman(u / kernelZeroCrossings);
  }
}

double SoundFileSource::interpolate(double position, double cutoff) {
  if (cutoff != tableCutoff_) buildKernel(cutoff);
  auto first = static_cast<long long>(std::ceil(position - halfWidth_));
  auto last = static_cast<long long>(std::floor(position + halfWidth_));
  double sum = 0;
  for (long long i = first; i <= last; ++i) {
    double at = std::fabs(position - static_cast<double>(i)) * kernelCutoff_ * kernelSteps;
    auto index = std::min(static_cast<std::size_t>(at), kernel_.size() - 2);
    double fraction = at - static_cast<double>(index);
    double weight = kernel_[index] + fraction * (kernel_[index + 1] - kernel_[index]);
    sum += this->at(i) * weight;
  }
  return sum;
}

void SoundFileSource::render(double start, double rate, std::size_t n, double* volts) {
  if (std::fabs(rate - fileRate_) < 1e-9) {
    renderAtFileRate(start, rate, n, volts);
    return;
  }
  double cutoff = std::min(1.0, rate / fileRate_);
  for (std::size_t k = 0; k < n; ++k) {
    double position = (start + k / rate) * fileRate_;
    volts[k] = interpolate(position, cutoff) * fullScale_;
  }
}

// At the file's own rate each sample is the file's nearest one, exactly as
// at(llround(position)) gives it, but without a library call and a division
// per sample: the nearest index is rounded half away from zero by adding the
// largest double below one half and truncating, and the indices, which rise
// by about one a sample, are wrapped into the loop by the one offset of the
// current pass through it.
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
