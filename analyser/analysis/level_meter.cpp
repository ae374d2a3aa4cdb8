#include "analyser/analysis/level_meter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "analyser/analysis/sample_value.h"
#include "analyser/screen_layout.h"
#include "platform/graphics.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/sample_buffers.h"

namespace {

constexpr int meterLeft = 617;
constexpr int meterRight = 629;
constexpr int meterCentre = plotTop + plotHeight / 2;

std::int16_t eightBitSample(int i) {
  return sampleValue(sampleBuffer, SampleFormat::unsigned8, i);
}
std::int16_t sixteenBitSample(int i) {
  return sampleValue(sampleBuffer, SampleFormat::signed16, i);
}

// Samples first .. count - 1 through value, from the extremes so far; one
// loop per sample format, so that the format is not asked per sample.
template <class Value>
SampleExtremes extremesOf(int first, int count, Value value,
                          SampleExtremes extremes = {30000, -30000}) {
  for (int i = first; i < count; ++i) {
    const std::int16_t v = value(i);
    if (v > extremes.largest) extremes.largest = v;
    if (v < extremes.smallest) extremes.smallest = v;
  }
  return extremes;
}

// The 16-bit path eight samples a step in vector lanes: on a little-endian
// host the words in memory are the samples as the DMA controller wrote them.
SampleExtremes sixteenBitExtremes(int count) {
  if constexpr (std::endian::native != std::endian::little) {
    return extremesOf(1, count, sixteenBitSample);
  } else {
    using Lanes = std::int16_t __attribute__((vector_size(16)));
    constexpr int lanes = 8;
    Lanes smallest = {30000, 30000, 30000, 30000, 30000, 30000, 30000, 30000};
    Lanes largest = -smallest;
    int i = 1;
    for (; i + lanes <= count; i += lanes) {
      Lanes v;
      std::memcpy(&v, sampleBuffer + 2 * i, sizeof v);
      smallest = v < smallest ? v : smallest;
      largest = v > largest ? v : largest;
    }
    SampleExtremes extremes{30000, -30000};
    for (int k = 0; k < lanes; ++k) {
      extremes.smallest = std::min(extremes.smallest, smallest[k]);
      extremes.largest = std::max(extremes.largest, largest[k]);
    }
    return extremesOf(i, count, sixteenBitSample, extremes);
  }
}

}  // namespace

SampleExtremes findSampleExtremes(int count) {
  if (cardSampleFormat() == SampleFormat::unsigned8) return extremesOf(1, count, eightBitSample);
  return sixteenBitExtremes(count);
}

std::int16_t isOverloaded(const SampleExtremes& extremes) {
  // Byte 255 of the 8-bit path is 32512 on the 16-bit scale.
  const std::int16_t top = cardCapabilities().sixteenBitPath ? 32767 : 32512;
  // The lower end is the same in both formats, as byte 0 becomes (0 - 128) * 256 = -32768.
  return (extremes.largest == top || extremes.smallest == -32768) ? 1 : 0;
}

int meterRow(std::int16_t value) {
  return meterCentre - static_cast<int>(value * plotHeight / 65536.0);
}

// The meter is cleared and the bar filled row by row; the drawing state is
// left as the meter's lines would leave it.
namespace {

void drawBar(const SampleExtremes& extremes) {
  // The meter lies outside the plot: absolute coordinates, no clipping.
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
  setWriteMode(copyWrite);
  setDrawColor(plotColor);
  fillBar(meterLeft - 1, plotTop, meterRight + 1, plotTop + plotHeight);
  setDrawColor(accentColor);
  setLineStyle(solidPattern, thinLine);
  fillBar(meterLeft, meterRow(extremes.largest), meterRight, meterRow(extremes.smallest));
}

}  // namespace

// The bar covers the whole meter: the last one drawn is all that shows.
void drawLevelBar(const SampleExtremes& extremes) {
  putOffDrawing(levelBarPart, [extremes] { drawBar(extremes); });
}
