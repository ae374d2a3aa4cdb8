/*
 * Draws five sound levels as a column of labels and values. drawLevelReadout clears the strip and
 * writes the unit, the labels and empty values; showLevelReadout then replaces only the values, so
 * it relies on that first draw. Both go through showValue, which shows dashes for a level that is
 * unknown or not finite.
 */
#include "analyser/screen/level_readout.h"

#include <cmath>
#include <cstdio>

#include "analyser/screen/screen_fill.h"
#include "analyser/screen_layout.h"
#include "analyser/text_fields.h"

namespace {

constexpr const char* labels[] = {"LAF", "LAeq", "LAFmax", "LAFmin", "LCpeak"};
constexpr int itemCount = 5;
constexpr int unitRow = 56;   // text bottom of the unit
constexpr int firstRow = 76;  // text bottom of the first label
constexpr int itemStep = 26;  // label to label; the value is 10 below its label

// The last item, 4, gives 76 + 4 * 26 + 10 = 190, still above levelReadoutBottom at 196.
int valueRow(int item) {
  return firstRow + item * itemStep + 10;
}

void showValue(int item, bool known, double level) {
  char text[16] = "  --";
  if (known && std::isfinite(level)) std::snprintf(text, sizeof text, "%6.1f", level);
  showField(levelReadoutLeft, valueRow(item), levelReadoutWidth, text);
}

}  // namespace

void drawLevelReadout(const LevelUnit& unit) {
  clearLevelReadout();
  char heading[16];
  std::snprintf(heading, sizeof heading, "[%s]", unit.name.c_str());
  showField(levelReadoutLeft, unitRow, levelReadoutWidth, heading);
  for (int i = 0; i < itemCount; ++i) {
    showField(levelReadoutLeft, firstRow + i * itemStep, levelReadoutWidth, labels[i]);
    showValue(i, false, 0);
  }
}

void showLevelReadout(const SoundLevelMeter& meter, const LevelUnit& unit) {
  const LevelFigures& l = meter.sinceStart();
  auto level = [&unit](double power) { return 10.0 * std::log10(power) + unit.offsetDb; };
  // A level of no power is not finite: showValue shows it as unknown.
  const bool any = l.samples > 0;
  // The item numbers must follow the order of labels.
  showValue(0, any, level(powerOfMeanSquare(meter.fastLevel())));
  showValue(1, any, level(powerOfMeanSquare(l.aEquivalent())));
  showValue(2, any, level(powerOfMeanSquare(l.afMax)));
  showValue(3, l.hasMinimum(), level(powerOfMeanSquare(l.afMin)));
  showValue(4, any, level(powerOfPeak(l.cPeak)));
}

void clearLevelReadout() {
  // Covers the 7 characters of 8 pixels and a margin of 2: x from 550 to 610.
  fillArea(levelReadoutLeft - 2, levelReadoutTop, levelReadoutLeft + 8 * levelReadoutWidth + 2,
           levelReadoutBottom, panelColor);
}
