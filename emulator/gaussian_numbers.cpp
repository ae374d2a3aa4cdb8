#include "emulator/gaussian_numbers.h"

namespace {

using Layers = GaussianNumbers::Layers;
constexpr int layerCount = GaussianNumbers::layerCount;
// Where the base layer's rectangle ends and the tail begins, and the area
// of every layer, for 256 layers under exp(-x^2 / 2).
constexpr double tailStart = 3.6541528853610088;
constexpr double layerArea = 0.00492867323399;

double density(double x) {
  return std::exp(-0.5 * x * x);
}

// Each layer has the same area; the base layer's edge[0] is the width a
// rectangle of its area would have, the tail included.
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

const Layers& sharedLayers() {
  static const Layers table = makeLayers();
  return table;
}

// In (0, 1].
double uniform(std::uint64_t word) {
  return (static_cast<double>(word >> 11) + 1.0) / 9007199254740992.0;
}

}  // namespace

GaussianNumbers::GaussianNumbers() : layers_(sharedLayers()) {}

GaussianNumbers::Drawn GaussianNumbers::beyondRectangle(std::uint64_t word, std::uint64_t state,
                                                        const Layers& layers) {
  for (;;) {
    const int i = layerOf(word);
    const double across = acrossOf(word);
    const double x = across * layers.edge[i];
    if (std::fabs(x) < layers.edge[i + 1]) return {x, state};
    if (i == 0) {
      // Beyond the base layer's edge, by Marsaglia's exponential rejection.
      double t, y;
      do {
        t = std::log(uniform(step(state))) / tailStart;
        y = std::log(uniform(step(state)));
      } while (-2.0 * y < t * t);
      return {across < 0 ? t - tailStart : tailStart - t, state};
    }
    const double height =
        layers.height[i] + (layers.height[i + 1] - layers.height[i]) * uniform(step(state));
    if (height < density(x)) return {x, state};
    word = step(state);
  }
}
