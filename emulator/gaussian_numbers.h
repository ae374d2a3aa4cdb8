#pragma once
// Standard normal numbers for the noise generators: xorshift64* for the bits
// and the ziggurat method of 256 layers for the shape, so that the same seed
// gives the same numbers on every machine and a number costs a few
// nanoseconds: almost every number is taken at once from the rectangle of
// its layer, and only the rare rest goes out of line to the wedge and tail
// tests with their exponential and logarithm.
#include <cmath>
#include <cstddef>
#include <cstdint>

class GaussianNumbers {
 public:
  GaussianNumbers();
  double next() { return draw(state_, layers_); }
  // Hands the next n numbers to use(k, number), k = 0 .. n - 1, with the
  // generator's state kept in a register meanwhile.
  template <class Use>
  void generate(std::size_t n, Use use) {
    std::uint64_t state = state_;
    const Layers& layers = layers_;
    for (std::size_t k = 0; k < n; ++k) use(k, draw(state, layers));
    state_ = state;
  }

  // The layers: layer i spans 0 .. edge[i] across; edge[256] is 0.
  static constexpr int layerCount = 256;
  struct Layers {
    double edge[layerCount + 1];
    double height[layerCount + 1];  // the density at each edge
  };

 private:
  static std::uint64_t step(std::uint64_t& state) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1DULL;
  }
  // The low 8 bits of a word pick the layer, the top 53 a point across it
  // in (-1, 1).
  static int layerOf(std::uint64_t word) { return static_cast<int>(word & (layerCount - 1)); }
  static double acrossOf(std::uint64_t word) {
    return (static_cast<double>(word >> 11) + 0.5) / 4503599627370496.0 - 1.0;
  }
  static double draw(std::uint64_t& state, const Layers& layers) {
    const std::uint64_t word = step(state);
    const int i = layerOf(word);
    const double x = acrossOf(word) * layers.edge[i];
    if (std::fabs(x) < layers.edge[i + 1]) return x;
    const Drawn drawn = beyondRectangle(word, state, layers);
    state = drawn.state;
    return drawn.number;
  }
  // A point outside its layer's rectangle: the wedge or the tail test, and
  // further draws until one is taken. The state comes back by value, so
  // that the loops keep theirs in a register.
  struct Drawn {
    double number;
    std::uint64_t state;
  };
  static Drawn beyondRectangle(std::uint64_t word, std::uint64_t state, const Layers& layers);

  const Layers& layers_;
  std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};
