#include "emulator/gaussian_numbers.h"

#include <cmath>

namespace {

constexpr int layerCount = 256;
// Where the base layer's rectangle ends and the tail begins, and the area
// of every layer, for 256 layers under exp(-x^2 / 2).
constexpr double tailStart = 3.6541528853610088;
constexpr double layerArea = 0.00492867323399;

double density(double x) {
  return std::exp(-0.5 * x * x);
}

// Layer i spans 0 .. edge[i] across and density(edge[i]) .. density(edge[i +
// 1]) up; the base layer's edge[0] is the width a rectangle of its area would
// have, the tail included.
struct Layers {
  double edge[layerCount + 1];
  double height[layerCount + 1];
};

Layers makeLayers() {
  Layers layers{};
  layers.edge[0] = layerArea / density(tailStart);
  layers.edge[1] = tailStart;
  for (int i = 1; i < layerCount - 1; ++i)
    layers.edge[i + 1] =
        std::sqrt(-2.0 * std::log(density(layers.edge[i]) + layerArea / layers.edge[i]));
  layers.edge[layerCount] = 0.0;
  for (int i = 0; i <= layerCount; ++i) layers.height[i] = density(layers.edge[i]);
  return layers;
}

const Layers& layers() {
  static const Layers table = makeLayers();
  return table;
}

}  // namespace

std::uint64_t GaussianNumbers::bits() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1DULL;
}

double GaussianNumbers::uniform() {
  return (static_cast<double>(bits() >> 11) + 1.0) / 9007199254740992.0;
}

double GaussianNumbers::tail(bool negative) {
  double x, y;
  do {
    x = std::log(uniform()) / tailStart;
    y = std::log(uniform());
  } while (-2.0 * y < x * x);
  return negative ? x - tailStart : tailStart - x;
}

// The low 8 bits pick the layer, the top 53 a point across it in (-1, 1).
double GaussianNumbers::next() {
  const Layers& z = layers();
  for (;;) {
    const std::uint64_t word = bits();
    const int i = static_cast<int>(word & (layerCount - 1));
    const double across = (static_cast<double>(word >> 11) + 0.5) / 4503599627370496.0 - 1.0;
    const double x = across * z.edge[i];
    if (std::fabs(x) < z.edge[i + 1]) return x;
    if (i == 0) return tail(across < 0);
    if (z.height[i] + (z.height[i + 1] - z.height[i]) * uniform() < density(x)) return x;
  }
}

void GaussianNumbers::fill(double* numbers, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) numbers[k] = next();
}
