/*
 * Turns one recorded block into the input level bar: the extremes of its samples feed both the
 * overload test and the drawing. All values are on the 16-bit scale, so one row formula serves
 * both card formats. Drawing leaves the viewport set to the whole screen, without clipping.
 */
#include "analyser/analysis/level_meter.h"

#include "analyser/analysis/sample_value.h"
#include "analyser/screen_layout.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"

namespace {

constexpr int meterLeft = 617;
constexpr int meterRight = 629;
constexpr int meterCentre = plotTop + plotHeight / 2;

}  // namespace

SampleExtremes findSampleExtremes(int count) {
  // The start values are inside out, so a count of 0 or 1 returns largest below smallest;
  // drawLevelBar then starts at row 359 with bottom at 49 and draws no bar.
  SampleExtremes extremes{30000, -30000};
  for (int i = 1; i < count; ++i) {
    const std::int16_t value = sampleValue(i);
    if (value > extremes.largest) extremes.largest = value;
    if (value < extremes.smallest) extremes.smallest = value;
  }
  return extremes;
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

void drawLevelBar(const SampleExtremes& extremes) {
  // The meter lies outside the plot: absolute coordinates, no clipping.
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
  setWriteMode(copyWrite);
  setDrawColor(plotColor);
  setLineStyle(solidPattern, thickLine);
  for (int x = meterLeft; x <= meterRight; x += 3) drawLine(x, plotTop, x, plotTop + plotHeight);
  setDrawColor(accentColor);
  setLineStyle(solidPattern, thinLine);
  const int bottom = meterRow(extremes.smallest);
  for (int y = meterRow(extremes.largest); y <= bottom; ++y) drawLine(meterLeft, y, meterRight, y);
}
