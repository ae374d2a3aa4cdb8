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
}

void InterSamplePeak::clear() {
  history_.fill(0.0);
}

// The point phase / phases after the sample pairStart samples before the
// newest, from the halfWidth samples each side.
double InterSamplePeak::interpolate(int pairStart, int phase) const {
  if (phase == 0) return at(pairStart);
  double sum = 0.0;
  const auto& k = kernel_[phase];
  for (int i = 0; i < 2 * halfWidth; ++i) sum += k[i] * at(pairStart + halfWidth - 1 - i);
  return sum;
}

// The pair from the sample lag before the newest to the next one, with a
// quarter step beyond each end for the parabola.
double InterSamplePeak::evaluatePair(double threshold) const {
  const int start = lag;
  const double before = std::fabs(at(start + 1)), first = std::fabs(at(start)),
               second = std::fabs(at(start - 1)), after = std::fabs(at(start - 2));
  // A top of the signal between the two samples makes the nearer of them a
  // top of the samples as well (for anything below about a quarter of the
  // rate, and nearly always above): other pairs hold no new largest value.
  if (!((first >= before && first >= second) || (second >= first && second >= after))) return 0.0;
  // Between samples a signal below 0.45 of the rate rises at most about
  // sixfold above the larger of two neighbours.
  if (std::max(first, second) * 6.5 <= threshold) return 0.0;
  // With the midpoint as well the points are half a sample apart, and the
  // signal rises at most a third above the largest of them.
  const double middle = interpolate(start, phases / 2);
  if (std::max({first, second, std::fabs(middle)}) * 1.33 <= threshold) return 0.0;
  std::array<double, phases + 3> v{};
  v[0] = interpolate(start + 1, phases - 1);
  for (int p = 0; p < phases; ++p) v[1 + p] = interpolate(start, p);
  v[phases + 1] = at(start - 1);
  v[phases + 2] = interpolate(start - 1, 1);
  int best = 1;
  for (int i = 2; i <= phases + 1; ++i)
    if (std::fabs(v[i]) > std::fabs(v[best])) best = i;
  const double sign = v[best] < 0 ? -1.0 : 1.0;
  return parabolaTop(sign * v[best - 1], sign * v[best], sign * v[best + 1]);
}

double InterSamplePeak::step(double x, double threshold) {
  newest_ = (newest_ + 1) & mask;
  history_[newest_] = x;
  return evaluatePair(threshold);
}
