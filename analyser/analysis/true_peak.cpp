#include "analyser/analysis/true_peak.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analyser/analysis/meter_lanes.h"

namespace {

// A Kaiser window's shape parameter: sidelobes about 80 dB down.
constexpr double kaiserBeta = 8.0;

double besselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}

double windowedSinc(double t, double halfWidth) {
  const double r = t / halfWidth;
  if (std::fabs(r) >= 1.0) return 0.0;
  const double window = besselI0(kaiserBeta * std::sqrt(1 - r * r)) / besselI0(kaiserBeta);
  if (t == 0.0) return window;
  const double x = std::numbers::pi * t;
  return window * std::sin(x) / x;
}

}  // namespace

InterSamplePeak::InterSamplePeak() {
  std::array<std::array<double, 2 * halfWidth>, phases> kernel{};
  for (int p = 0; p < phases; ++p)
    for (int k = 0; k < 2 * halfWidth; ++k)
      kernel[p][k] = windowedSinc(static_cast<double>(p) / phases - (k - halfWidth + 1), halfWidth);
  const auto& quarter = kernel[1];
  for (int t = 0; t < halfWidth; ++t) {
    const double early = quarter[t], late = quarter[2 * halfWidth - 1 - t];
    kernel_.quarterSum[t] = 0.5 * (early + late);
    kernel_.quarterDifference[t] = 0.5 * (early - late);
    kernel_.middle[t] = kernel[phases / 2][t];
  }
  // A parabola through points no larger than m, the top of it among them,
  // rises at most m / 4 above it.
  double gain = 1.0;
  for (const auto& weights : kernel) {
    double sum = 0;
    for (double w : weights) sum += std::fabs(w);
    gain = std::max(gain, sum);
  }
  gainBound_ = 1.25 * gain * (1 + 1e-9);
}

void InterSamplePeak::clear() {
  samples_.fill(0.0);
}

double InterSamplePeak::findPeaks(unsigned count, double least) {
  // The pairs' points reach from the quarter point behind the first pair
  // to the quarter point after the last pair's next sample.
  const double* first = &samples_[kept - lag];
  const double largestSample =
      meterLanes().largestMagnitude(first - halfWidth, halfWidth + count + lag);
  if (largestSample * gainBound_ <= least) return 0.0;
  // Every point the lanes of the last eight pairs read.
  const unsigned positions = (count + 7) / 8 * 8 + 2;
  constexpr unsigned points = stretch + 16;
  alignas(64) double quarter[points], middle[points], threeQuarters[points];
  meterLanes().interpolate(first - 1, positions, kernel_, quarter, middle, threeQuarters);
  return meterLanes().pairPeaks(first, count, quarter, middle, threeQuarters, peaks_.data());
}

void InterSamplePeak::advance(unsigned count) {
  std::copy_n(&samples_[count], kept, samples_.begin());
}

double InterSamplePeak::step(double x, double threshold) {
  stretchSamples()[0] = x;
  const double peak = findPeaks(1, threshold) > threshold ? peakAt(0) : 0.0;
  advance(1);
  return peak;
}
