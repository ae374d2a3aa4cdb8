/*
 * Works out for one axis which two source pixels each scaled pixel mixes and how strongly, then
 * draws rows from such tables. drawScaledRow takes one table for the columns and one for the rows,
 * turns indices into colours through the palette, and blends across before it blends down. The
 * mixing is done on colours because a value between two indices would mean nothing.
 */
#include "platform/sharp_scale.h"

#include <algorithm>

ScaleTaps sharpScaleTaps(int scaledSize, int sourceSize) {
  ScaleTaps taps;
  if (scaledSize < 1 || sourceSize < 1) return taps;
  const long long whole = (scaledSize + sourceSize - 1) / sourceSize;  // k
  const long long large = whole * sourceSize;                          // the repeated picture
  taps.first.resize(scaledSize);
  taps.second.resize(scaledSize);
  taps.weight.resize(scaledSize);
  for (int i = 0; i < scaledSize; ++i) {
    // The centre of pixel i in the repeated picture's pixels, less half a
    // pixel: (2i + 1) * large / (2 * scaledSize) - 1/2, never negative as
    // large >= scaledSize.
    const long long numerator = (2LL * i + 1) * large - scaledSize;
    const long long denominator = 2LL * scaledSize;
    // Scaling 2 pixels to 3 gives whole 2 and large 4. Pixel 1 then has 9 / 6, so at is 1 and
    // weight 128: halfway between repeated pixels 1 and 2, which come from source pixels 0 and 1.
    long long at = numerator / denominator;
    long long weight = ((numerator % denominator) * fullWeight + scaledSize) / denominator;
    // Rounding can reach a full 256, which is the next repeated pixel alone.
    if (weight == fullWeight) {
      ++at;
      weight = 0;
    }
    const int first = static_cast<int>(std::min<long long>(at / whole, sourceSize - 1));
    // For the last pixel at + 1 can equal large, one past the picture, hence the limit.
    const int second = static_cast<int>(std::min<long long>((at + 1) / whole, sourceSize - 1));
    taps.first[i] = first;
    // With nothing to blend, second becomes first, so that sameAs also matches pixels that differ
    // only in an unused neighbour.
    taps.second[i] = first == second || weight == 0 ? first : second;
    taps.weight[i] = static_cast<std::uint16_t>(taps.second[i] == first ? 0 : weight);
  }
  return taps;
}

std::uint32_t blendPixels(std::uint32_t a, std::uint32_t b, unsigned weight) {
  // Two channels at a time, each in 16 bits: 255 * 256 still fits.
  const unsigned keep = fullWeight - weight;
  const std::uint32_t oddChannels =
      (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  // These channels are shifted down before the multiplication, so each product's high byte already
  // lies in its final place.
  const std::uint32_t evenChannels =
      (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return oddChannels | evenChannels;
}

namespace {

// The pixel at scaled column x of one source row.
std::uint32_t rowPixel(const std::uint8_t* row, const std::uint32_t* palette,
                       const ScaleTaps& columns, int x) {
  const std::uint32_t left = palette[row[columns.first[x]]];
  if (columns.weight[x] == 0) return left;
  return blendPixels(left, palette[row[columns.second[x]]], columns.weight[x]);
}

}  // namespace

void drawScaledRow(const std::uint8_t* source, int sourceWidth, const std::uint32_t* palette,
                   const ScaleTaps& columns, const ScaleTaps& rows, int y, int from, int to,
                   std::uint32_t* out) {
  const std::uint8_t* top = source + rows.first[y] * sourceWidth;
  const unsigned down = rows.weight[y];
  if (down == 0) {
    for (int x = from; x <= to; ++x) out[x - from] = rowPixel(top, palette, columns, x);
    return;
  }
  const std::uint8_t* bottom = source + rows.second[y] * sourceWidth;
  for (int x = from; x <= to; ++x)
    out[x - from] = blendPixels(rowPixel(top, palette, columns, x),
                                rowPixel(bottom, palette, columns, x), down);
}
