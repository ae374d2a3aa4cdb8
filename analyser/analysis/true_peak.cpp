#include "analyser/analysis/true_peak.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

// The top of the parabola through (-1, a), (0, b), (1, c) where b is a
// local top; b itself where it is not (the signal still rises there).
double parabolaTop(double a, double b, double c) {
  const double curve = a - 2 * b + c;
  if (b < a || b < c || curve >= 0) return b;
  const double offset = 0.5 * (a - c) / curve;
  return b - 0.25 * (a - c) * offset;
}

}  // namespace

InterSamplePeak::InterSamplePeak() {
  for (int p = 0; p < phases; ++p)
    for (int k = 0; k < 2 * halfWidth; ++k)
      kernel_[p][k] =
          windowedSinc(static_cast<double>(p) / phases - (k - halfWidth + 1), halfWidth);
  for (double w : kernel_[phases / 2]) middleKernelMagnitude_ += std::fabs(w);
}

void InterSamplePeak::clear() {
  samples_.fill(0.0);
}

// The point phase / phases after the sample pairStart samples before the
// newest, from the halfWidth samples each side.
double InterSamplePeak::interpolate(const double* newest, int pairStart, int phase) const {
  if (phase == 0) return newest[-pairStart];
  double sum = 0.0;
  const Kernel& k = kernel_[phase];
  const double* x = oldestOf(newest, pairStart);
  for (int i = 0; i < 2 * halfWidth; ++i) sum += k[i] * x[i];
  return sum;
}

// The midpoint of the pair that starts pairStart samples before the newest,
// summed in four rows at once (not in the order of interpolate), and a bound
// of how far the two sums can differ: both are within 24 roundings of the
// sum of the magnitudes of their terms, which the kernel's magnitudes times
// largest magnitude it reaches to bound.
double InterSamplePeak::quickMiddle(const double* newest, int pairStart, double largest,
                                    double& error) const {
  const double* x = oldestOf(newest, pairStart);
  const Kernel& k = kernel_[phases / 2];
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  for (int i = 0; i < 2 * halfWidth; i += 4) {
    s0 += k[i] * x[i];
    s1 += k[i + 1] * x[i + 1];
    s2 += k[i + 2] * x[i + 2];
    s3 += k[i + 3] * x[i + 3];
  }
  error = 1e-14 * middleKernelMagnitude_ * largest;
  return (s0 + s1) + (s2 + s3);
}

InterSamplePeak::Candidates InterSamplePeak::beginStretch(double least) const {
  Candidates list{least, 0.0, 0, {}};
  for (int i = 0; i < kept; ++i) list.largest = std::max(list.largest, std::fabs(samples_[i]));
  return list;
}

double InterSamplePeak::evaluate(unsigned i, double threshold, const Candidates& list) const {
  const double* newest = &samples_[kept + i];
  const double larger = std::max(std::fabs(newest[-lag]), std::fabs(newest[-(lag - 1)]));
  if (larger * 6.5 <= threshold) return 0.0;
  return evaluatePair(newest, larger, threshold, list.largest);
}

void InterSamplePeak::advance(unsigned count) {
  std::copy_n(&samples_[count], kept, samples_.begin());
}

double InterSamplePeak::step(double x, double threshold) {
  Candidates list = beginStretch(threshold);
  arrive(0, x, list);
  const double peak = list.count ? evaluate(0, threshold, list) : 0.0;
  advance(1);
  return peak;
}

// The pair from the sample lag before the newest to the next one, with a
// quarter step beyond each end for the parabola; larger is the larger
// magnitude of the two samples, largest the largest any pair reaches to.
double InterSamplePeak::evaluatePair(const double* newest, double larger, double threshold,
                                     double largest) const {
  const int start = lag;
  // With the midpoint as well the points are half a sample apart, and the
  // signal rises at most a third above the largest of them. The quick sum
  // decides where it is clear either way, the exact one where it is not.
  double error = 0;
  const double quick = std::fabs(quickMiddle(newest, start, largest, error));
  if (std::max(larger, quick + error) * 1.33 <= threshold) return 0.0;
  if (std::max(larger, quick - error) * 1.33 <= threshold &&
      std::max(larger, std::fabs(interpolate(newest, start, phases / 2))) * 1.33 <= threshold)
    return 0.0;
  std::array<double, phases + 3> v{};
  v[0] = interpolate(newest, start + 1, phases - 1);
  for (int p = 0; p < phases; ++p) v[1 + p] = interpolate(newest, start, p);
  v[phases + 1] = newest[-(start - 1)];
  v[phases + 2] = interpolate(newest, start - 1, 1);
  int best = 1;
  for (int i = 2; i <= phases + 1; ++i)
    if (std::fabs(v[i]) > std::fabs(v[best])) best = i;
  const double sign = v[best] < 0 ? -1.0 : 1.0;
  return parabolaTop(sign * v[best - 1], sign * v[best], sign * v[best + 1]);
}
