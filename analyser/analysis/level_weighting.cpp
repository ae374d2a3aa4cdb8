#include "analyser/analysis/level_weighting.h"

#include <cmath>
#include <numbers>

#include "analyser/analysis/magnitude_fit.h"

namespace {

// The pole frequencies of the analog networks.
constexpr double f1 = 20.598997, f2 = 107.65265, f3 = 737.86223, f4 = 12194.217;
// Up to where the correction is fitted, as a fraction of the rate.
constexpr double fittedUpTo = 0.47;

// |H|^2 of one pole pair shape s / (s + w0) at f.
double highPassSquared(double f, double f0) {
  return f * f / (f * f + f0 * f0);
}
double lowPassSquared(double f, double f0) {
  return f0 * f0 / (f * f + f0 * f0);
}

double unnormalisedSquared(FrequencyWeighting weighting, double f) {
  if (weighting == FrequencyWeighting::z) return 1.0;
  const double shared = std::pow(highPassSquared(f, f1) * lowPassSquared(f, f4), 2);
  if (weighting == FrequencyWeighting::c) return shared;
  return shared * highPassSquared(f, f2) * highPassSquared(f, f3);
}

// s / (s + 2 pi f0) through the bilinear transform, as a first-order section.
FilterSection bilinearHighPass(double f0, double rate) {
  const double k = 2 * rate, w0 = 2 * std::numbers::pi * f0;
  FilterSection s;
  s.b0 = k / (k + w0);
  s.b1 = -s.b0;
  s.a1 = (w0 - k) / (k + w0);
  return s;
}

// Two first-order sections as one second-order section.
FilterSection combined(const FilterSection& x, const FilterSection& y) {
  FilterSection s;
  s.b0 = x.b0 * y.b0;
  s.b1 = x.b0 * y.b1 + x.b1 * y.b0;
  s.b2 = x.b1 * y.b1;
  s.a1 = x.a1 + y.a1;
  s.a2 = x.a1 * y.a1;
  return s;
}

}  // namespace

double analogWeightingGain(FrequencyWeighting weighting, double hz) {
  return std::sqrt(unnormalisedSquared(weighting, hz) / unnormalisedSquared(weighting, 1000.0));
}

WeightingFilter::WeightingFilter(FrequencyWeighting weighting, double sampleRate)
    : rate_(sampleRate) {
  if (weighting == FrequencyWeighting::z) return;
  sections_[count_++] = combined(bilinearHighPass(f1, rate_), bilinearHighPass(f1, rate_));
  if (weighting == FrequencyWeighting::a)
    sections_[count_++] = combined(bilinearHighPass(f2, rate_), bilinearHighPass(f3, rate_));
  // What the bilinear high-pass part leaves of the analog magnitude.
  const int highPassSections = count_;
  auto remainder = [this, weighting, highPassSections](double w) {
    double bent = 1.0;
    for (int i = 0; i < highPassSections; ++i) bent *= sections_[i].gainAt(w);
    const double f = w * rate_ / (2 * std::numbers::pi);
    return unnormalisedSquared(weighting, f) / (bent * bent);
  };
  for (const FilterSection& s : fitSquaredMagnitude(remainder, 2 * std::numbers::pi * fittedUpTo))
    sections_[count_++] = s;
  // 0 dB at 1 kHz, as the analog network is normalised.
  const double g = gainAt(1000.0);
  sections_[0].b0 /= g;
  sections_[0].b1 /= g;
  sections_[0].b2 /= g;
}

void WeightingFilter::clear() {
  for (FilterSection& s : sections_) s.clear();
}

double WeightingFilter::gainAt(double hz) const {
  const double w = 2 * std::numbers::pi * hz / rate_;
  double g = 1.0;
  for (int i = 0; i < count_; ++i) g *= sections_[i].gainAt(w);
  return g;
}
