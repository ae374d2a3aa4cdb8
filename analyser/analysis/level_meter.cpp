#include "analyser/analysis/level_meter.h"

#include "analyser/analysis/sample_value.h"
#include "analyser/screen_layout.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"

namespace {

constexpr int meterLeft = 617;
constexpr int meterRight = 629;
constexpr int meterCentre = plotTop + plotHeight / 2;

// One loop per sample format, so that the format is not asked per sample.
template <class Value>
SampleExtremes extremesOf(int count, Value value) {
  SampleExtremes extremes{30000, -30000};
  for (int i = 1; i < count; ++i) {
    const std::int16_t v = value(i);
    if (v > extremes.largest) extremes.largest = v;
    if (v < extremes.smallest) extremes.smallest = v;
  }
  return extremes;
}

}  // namespace

SampleExtremes findSampleExtremes(int count) {
  if (soundCard.dspVersion < 4.0) return extremesOf(count, eightBitSampleValue);
  return extremesOf(count, sixteenBitSampleValue);
}

std::int16_t isOverloaded(const SampleExtremes& extremes) {
  // Byte 255 of the 8-bit path is 32512 on the 16-bit scale.
  const std::int16_t top = soundCard.dspVersion < 4.0 ? 32512 : 32767;
  return (extremes.largest == top || extremes.smallest == -32768) ? 1 : 0;
}

int meterRow(std::int16_t value) {
  return meterCentre - static_cast<int>(value * plotHeight / 65536.0);
}

// The meter is cleared and the bar filled row by row; the drawing state is
// left as the meter's lines would leave it.
void drawLevelBar(const SampleExtremes& extremes) {
  // The meter lies outside the plot: absolute coordinates, no clipping.
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
  setWriteMode(copyWrite);
  setDrawColor(plotColor);
  fillBar(meterLeft - 1, plotTop, meterRight + 1, plotTop + plotHeight);
  setDrawColor(accentColor);
  setLineStyle(solidPattern, thinLine);
  fillBar(meterLeft, meterRow(extremes.largest), meterRight, meterRow(extremes.smallest));
}
