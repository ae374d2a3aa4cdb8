#include "analyser/analysis/magnitude_fit.h"

#include <array>
#include <cmath>
#include <complex>

namespace {

constexpr int degree = 3;
constexpr int unknowns = 2 * degree + 1;  // p0..p3, q1..q3 (q0 is 1)
constexpr int fitPoints = 600;
constexpr int reweightings = 30;

using Complex = std::complex<double>;
// c0 + 2 c1 cos w + 2 c2 cos 2w + 2 c3 cos 3w.
using CosinePolynomial = std::array<double, degree + 1>;

double valueAt(const CosinePolynomial& c, double w) {
  double sum = c[0];
  for (int i = 1; i <= degree; ++i) sum += 2 * c[i] * std::cos(i * w);
  return sum;
}

// Gaussian elimination with partial pivoting on the normal equations.
std::array<double, unknowns> solve(std::array<std::array<double, unknowns>, unknowns> m,
                                   std::array<double, unknowns> v) {
  for (int col = 0; col < unknowns; ++col) {
    int pivot = col;
    for (int r = col + 1; r < unknowns; ++r)
      if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
    std::swap(m[pivot], m[col]);
    std::swap(v[pivot], v[col]);
    for (int r = col + 1; r < unknowns; ++r) {
      const double f = m[r][col] / m[col][col];
      for (int k = col; k < unknowns; ++k) m[r][k] -= f * m[col][k];
      v[r] -= f * v[col];
    }
  }
  std::array<double, unknowns> x{};
  for (int r = unknowns - 1; r >= 0; --r) {
    double s = v[r];
    for (int k = r + 1; k < unknowns; ++k) s -= m[r][k] * x[k];
    x[r] = s / m[r][r];
  }
  return x;
}

// P / Q ~ target, relative error, each pass weighted by the last Q.
void fitRatio(const std::function<double(double)>& target, double topW, CosinePolynomial& p,
              CosinePolynomial& q) {
  q = {1, 0, 0, 0};
  for (int pass = 0; pass < reweightings; ++pass) {
    std::array<std::array<double, unknowns>, unknowns> m{};
    std::array<double, unknowns> v{};
    for (int k = 0; k < fitPoints; ++k) {
      const double w = topW * (k + 0.5) / fitPoints;
      const double t = target(w);
      const double weight = 1.0 / (valueAt(q, w) * t);
      std::array<double, unknowns> row{};
      for (int i = 0; i <= degree; ++i) row[i] = (i == 0 ? 1.0 : 2 * std::cos(i * w)) * weight;
      for (int i = 1; i <= degree; ++i) row[degree + i] = -t * 2 * std::cos(i * w) * weight;
      for (int i = 0; i < unknowns; ++i) {
        for (int j = 0; j < unknowns; ++j) m[i][j] += row[i] * row[j];
        v[i] += row[i] * t * weight;
      }
    }
    const std::array<double, unknowns> x = solve(m, v);
    for (int i = 0; i <= degree; ++i) p[i] = x[i];
    for (int i = 1; i <= degree; ++i) q[i] = x[degree + i];
  }
}

// The roots of the cubic a0 + a1 x + a2 x^2 + a3 x^3 (Durand-Kerner).
std::array<Complex, degree> cubicRoots(const std::array<double, degree + 1>& a) {
  std::array<Complex, degree> r = {Complex(0.4, 0.9), Complex(0.4, 0.9) * Complex(0.4, 0.9),
                                   Complex(0.4, 0.9) * Complex(0.4, 0.9) * Complex(0.4, 0.9)};
  auto poly = [&a](Complex x) { return ((a[3] * x + a[2]) * x + a[1]) * x + a[0]; };
  for (int pass = 0; pass < 500; ++pass) {
    for (int i = 0; i < degree; ++i) {
      Complex d = a[3];
      for (int j = 0; j < degree; ++j)
        if (j != i) d *= r[i] - r[j];
      r[i] -= poly(r[i]) / d;
    }
  }
  return r;
}

// A squared magnitude P(cos w) as g^2 |prod (1 - r z^-1)|^2 with |r| <= 1:
// each root x of P in cos w gives z + 1/z = 2x, of which the root inside
// the circle is taken.
struct MinimumPhase {
  std::array<Complex, degree> roots;
  double gain;
};

MinimumPhase splitIntoRoots(const CosinePolynomial& c) {
  // cos 2w = 2x^2 - 1, cos 3w = 4x^3 - 3x.
  const std::array<double, degree + 1> inX = {c[0] - 2 * c[2], 2 * c[1] - 6 * c[3], 4 * c[2],
                                              8 * c[3]};
  const std::array<Complex, degree> xs = cubicRoots(inX);
  MinimumPhase m{};
  Complex scale = inX[3];
  for (int i = 0; i < degree; ++i) {
    const Complex root = std::sqrt(xs[i] * xs[i] - 1.0);
    Complex z = xs[i] - root;
    if (std::abs(z) > 1) z = xs[i] + root;
    m.roots[i] = z;
    scale /= -2.0 * z;
  }
  m.gain = std::sqrt(std::fabs(scale.real()));
  return m;
}

bool isReal(Complex z) {
  return std::fabs(z.imag()) < 1e-12;
}

// The roots as one second-order factor (1, c1, c2) and one first-order one
// (1, d1): a complex pair goes into the second-order factor.
void factors(const std::array<Complex, degree>& r, std::array<double, 3>& second,
             std::array<double, 2>& first) {
  int single = degree - 1;  // the root left for the first-order factor
  for (int i = 0; i < degree; ++i)
    if (isReal(r[i])) single = i;
  std::array<Complex, 2> pair;
  for (int i = 0, k = 0; i < degree; ++i)
    if (i != single) pair[k++] = r[i];
  second = {1.0, -(pair[0] + pair[1]).real(), (pair[0] * pair[1]).real()};
  first = {1.0, -r[single].real()};
}

}  // namespace

double FilterSection::gainAt(double w) const {
  const Complex z1 = std::polar(1.0, -w);
  const Complex num = b0 + z1 * (b1 + z1 * b2);
  const Complex den = 1.0 + z1 * (a1 + z1 * a2);
  return std::abs(num / den);
}

std::vector<FilterSection> fitSquaredMagnitude(const std::function<double(double)>& squaredGain,
                                               double topW) {
  CosinePolynomial p{}, q{};
  fitRatio(squaredGain, topW, p, q);
  const MinimumPhase zeros = splitIntoRoots(p), poles = splitIntoRoots(q);
  std::array<double, 3> zeros2{}, poles2{};
  std::array<double, 2> zeros1{}, poles1{};
  factors(zeros.roots, zeros2, zeros1);
  factors(poles.roots, poles2, poles1);
  const double gain = zeros.gain / poles.gain;
  FilterSection second;
  second.b0 = gain * zeros2[0];
  second.b1 = gain * zeros2[1];
  second.b2 = gain * zeros2[2];
  second.a1 = poles2[1];
  second.a2 = poles2[2];
  FilterSection first;
  first.b0 = zeros1[0];
  first.b1 = zeros1[1];
  first.a1 = poles1[1];
  return {second, first};
}
