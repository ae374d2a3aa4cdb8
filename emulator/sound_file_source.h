#pragma once
// A sound file on a jack (libsndfile): looped, channels mixed to mono, and
// resampled to the card's rate. The file's full scale is the jack's
// full-scale voltage, so at 0 dB the card records the file's own samples.
// At the file's own rate the samples are taken as they are (the moment is
// rounded to the nearest file sample); at other rates through a
// windowed-sinc interpolator whose cut-off follows the lower of the rates.
// A header outside what a sound file can be (rate, channels) is refused, and
// so is a file longer than soundFileFrameLimit frames.
#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

#include "emulator/jacks.h"

// 2^27; tests lower it.
extern std::size_t soundFileFrameLimit;

class SoundFileSource : public SignalSource {
 public:
  // nullptr and error set when the file cannot be read.
  static std::unique_ptr<SoundFileSource> open(const std::string& path, double fullScaleVolts,
                                               std::string& error);
  // The same for a file opened by the caller (sf_open_virtual, say), which
  // is closed here in every case; path only names it in the error.
  static std::unique_ptr<SoundFileSource> fromOpenFile(SNDFILE* file, const SF_INFO& info,
                                                       const std::string& path,
                                                       double fullScaleVolts, std::string& error);
  void render(double start, double rate, std::size_t n, double* volts) override;

 private:
  SoundFileSource(std::vector<float> samples, double fileRate, double fullScale)
      : samples_(std::move(samples)), fileRate_(fileRate), fullScale_(fullScale) {}
  double at(long long index) const;
  void renderAtFileRate(double start, double rate, std::size_t n, double* volts) const;
  double interpolate(double position, double cutoff);
  void buildKernel(double cutoff);

  std::vector<float> samples_;
  double fileRate_;
  double fullScale_;
  double tableCutoff_ = 0, kernelCutoff_ = 1, halfWidth_ = 0;
  std::vector<double> kernel_;
};
