#pragma once
// Sharp scaling of a picture of colour indices to any size: every pixel is
// first repeated k times each way, k the smallest whole multiple at or above
// the target, and that picture is brought down to the target by bilinear
// interpolation. Edges stay as sharp as the target allows (only where two
// pixels meet is one row or column blended), and a line one pixel wide keeps
// at least a third of its contrast even at 0.75x, where picking the nearest
// pixel drops whole lines.
#include <cstdint>
#include <vector>

// 256ths of a pixel.
constexpr unsigned fullWeight = 256;

// For one axis: pixel i of the scaled picture shows source pixel first[i],
// blended with second[i] by weight[i] / fullWeight (0: first alone).
struct ScaleTaps {
  std::vector<int> first, second;
  std::vector<std::uint16_t> weight;
  int size() const { return static_cast<int>(first.size()); }
  bool sameAs(int i, int j) const {
    return first[i] == first[j] && second[i] == second[j] && weight[i] == weight[j];
  }
};

// The taps of a scaled size for a source size (both at least 1).
ScaleTaps sharpScaleTaps(int scaledSize, int sourceSize);

// Blends two pixels of four 8-bit channels, weight 0..fullWeight towards b.
std::uint32_t blendPixels(std::uint32_t a, std::uint32_t b, unsigned weight);

// Draws columns from..to of row y of the scaled picture into out (out[0] is
// column from). source: sourceWidth colour indices a row; palette: the
// pixel value of each index.
void drawScaledRow(const std::uint8_t* source, int sourceWidth, const std::uint32_t* palette,
                   const ScaleTaps& columns, const ScaleTaps& rows, int y, int from, int to,
                   std::uint32_t* out);
