#include "emulator/sound_file_source.h"

#include <sndfile.h>

#include <cmath>
#include <numbers>

namespace {

// Zero crossings of the interpolation kernel on each side, at the cut-off.
constexpr int kernelZeroCrossings = 16;
constexpr int kernelSteps = 512;

double blackman(double u) {  // |u| <= 1
  return 0.42 + 0.5 * std::cos(std::numbers::pi * u) + 0.08 * std::cos(2 * std::numbers::pi * u);
}

double sinc(double x) {
  if (x == 0) return 1.0;
  double a = std::numbers::pi * x;
  return std::sin(a) / a;
}

}  // namespace

std::unique_ptr<SoundFileSource> SoundFileSource::open(const std::string& path,
                                                       double fullScaleVolts, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = "cannot read the sound file " + path + " (" + sf_strerror(nullptr) + ")";
    return nullptr;
  }
  std::vector<float> frames(static_cast<std::size_t>(info.frames) * info.channels);
  sf_count_t got = sf_readf_float(file, frames.data(), info.frames);
  sf_close(file);
  if (got <= 0 || info.samplerate <= 0) {
    error = "the sound file " + path + " holds no samples";
    return nullptr;
  }
  std::vector<float> mono(static_cast<std::size_t>(got));
  for (std::size_t f = 0; f < mono.size(); ++f) {
    double sum = 0;
    for (int c = 0; c < info.channels; ++c) sum += frames[f * info.channels + c];
    mono[f] = static_cast<float>(sum / info.channels);
  }
  return std::unique_ptr<SoundFileSource>(
      new SoundFileSource(std::move(mono), info.samplerate, fullScaleVolts));
}

double SoundFileSource::at(long long index) const {
  auto length = static_cast<long long>(samples_.size());
  long long wrapped = index % length;
  return samples_[static_cast<std::size_t>(wrapped < 0 ? wrapped + length : wrapped)];
}

// The kernel is tabulated once per cut-off, at kernelSteps points per file
// sample, and read with linear interpolation between the points.
void SoundFileSource::buildKernel(double cutoff) {
  tableCutoff_ = cutoff;
  halfWidth_ = kernelZeroCrossings / cutoff;
  std::size_t points = static_cast<std::size_t>(std::ceil(halfWidth_ * kernelSteps)) + 2;
  kernel_.assign(points, 0.0);
  for (std::size_t i = 0; i < points; ++i) {
    double x = static_cast<double>(i) / kernelSteps;
    if (x <= halfWidth_) kernel_[i] = cutoff * sinc(cutoff * x) * blackman(x / halfWidth_);
  }
}

double SoundFileSource::interpolate(double position, double cutoff) {
  if (cutoff != tableCutoff_) buildKernel(cutoff);
  auto first = static_cast<long long>(std::ceil(position - halfWidth_));
  auto last = static_cast<long long>(std::floor(position + halfWidth_));
  double sum = 0;
  for (long long i = first; i <= last; ++i) {
    double at = std::fabs(position - static_cast<double>(i)) * kernelSteps;
    auto index = static_cast<std::size_t>(at);
    double fraction = at - static_cast<double>(index);
    double weight = kernel_[index] + fraction * (kernel_[index + 1] - kernel_[index]);
    sum += this->at(i) * weight;
  }
  return sum;
}

void SoundFileSource::render(double start, double rate, std::size_t n, double* volts) {
  bool sameRate = std::fabs(rate - fileRate_) < 1e-9;
  double cutoff = std::min(1.0, rate / fileRate_);
  for (std::size_t k = 0; k < n; ++k) {
    double position = (start + k / rate) * fileRate_;
    double value = sameRate ? at(std::llround(position)) : interpolate(position, cutoff);
    volts[k] = value * fullScale_;
  }
}
