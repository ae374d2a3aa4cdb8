/*
 * Writes the axis labels and the dotted grid of the spectrum plot in absolute screen coordinates.
 * Labels and grid lines get their places from the same frequencyColumn and divisionRow, so they
 * line up as long as the caller passes the same scale and the same number of divisions to each
 * call. The grid sets its own colour, while the labels take the current one.
 */
#include "analyser/analysis/plot_axes.h"

#include <cmath>

#include "analyser/analysis/plot_mapping.h"
#include "analyser/screen_layout.h"
#include "analyser/text_fields.h"
#include "platform/graphics.h"

namespace {

constexpr int plotRight = plotLeft + plotWidth;    // 547
constexpr int plotBottom = plotTop + plotHeight;   // 374
constexpr int yLabelX = plotLeft - 3;              // 42
constexpr int xLabelY = plotTop + plotHeight + 4;  // 378

void writeText(int x, int y, int horizontal, int vertical, const char* text) {
  setTextJustify(horizontal, vertical);
  drawText(x, y, text);
}

}  // namespace

void drawFrequencyLabels(double pixelsPerDecade) {
  struct Label {
    double frequency;
    const char* text;
  };
  static constexpr Label labels[] = {{20, "20"},    {50, "50"},    {100, "100"},
                                     {200, "200"},  {500, "500"},  {1000, "1k0"},
                                     {2000, "2k0"}, {5000, "5k0"}, {10000, "10k"}};
  writeText(plotLeft, xLabelY, leftText, topText, "10");
  writeText(plotRight, xLabelY, rightText, topText, "[Hz]");
  setTextJustify(centreText, topText);
  for (const Label& label : labels)
    drawText(plotLeft + frequencyColumn(label.frequency, pixelsPerDecade), xLabelY, label.text);
}

void drawYLabels(int yMax, int yMin, int divisions) {
  setTextJustify(rightText, topText);
  printAt(yLabelX, plotTop, "%3d", yMax);
  setTextJustify(rightText, bottomText);
  printAt(yLabelX, plotBottom, "%3d", yMin);
  setTextJustify(rightText, middleText);
  for (int i = 1; i < divisions; ++i) {
    // Multiplying before dividing keeps truncation from adding up over the divisions: from 0 down
    // to -100 in 5 divisions the labels are -20, -40, -60 and -80. With 0 or 1 divisions the loop
    // does not run, so there is no division by 0.
    int value = yMax + (i * (yMin - yMax)) / divisions;
    printAt(yLabelX, divisionRow(i, divisions), "%3d", value);
  }
}

void drawPlotGrid(int divisions, double pixelsPerDecade) {
  setDrawColor(accentColor);
  setLineStyle(dottedPattern, thinLine);
  for (int i = 1; i <= 4; ++i) {
    for (int k = 1; k <= 9; ++k) {
      int x = plotLeft + frequencyColumn(k * std::pow(10.0, i), pixelsPerDecade);
      // The loops go up to 90000 Hz, so lines from column 546 on are left out; no viewport is set
      // here that would clip them.
      if (x < plotLeft + plotWidth - 1) drawLine(x, plotTop, x, plotBottom);
    }
  }
  for (int i = 1; i < divisions; ++i)
    drawLine(plotLeft, divisionRow(i, divisions), plotRight, divisionRow(i, divisions));
  setLineStyle(solidPattern, thinLine);
}
