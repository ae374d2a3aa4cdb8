#include "korshow/show_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analyser/analysis/plot_axes.h"
#include "analyser/analysis/plot_mapping.h"
#include "analyser/screen/screen_fill.h"
#include "analyser/screen_layout.h"
#include "analyser/text_fields.h"
#include "korshow/band_union.h"
#include "korshow/show_legend.h"
#include "korshow/show_view.h"
#include "korshow/shown_files.h"
#include "korshow/y_range.h"
#include "platform/graphics.h"

namespace {

constexpr int plotRight = plotLeft + plotWidth;   // 547
constexpr int plotBottom = plotTop + plotHeight;  // 374
// Right of the unit, at least where "[dB SPL]" ends.
constexpr int leastReadoutX = plotLeft + 72;  // 117
constexpr int readoutY = plotTop - 2;         // 32
constexpr int readoutFieldLength = 62;
constexpr int readoutFrequencyLength = 11;  // "%7.1f Hz:"
constexpr int readoutValueLength = 8;       // " %7.2f"
constexpr int readoutColor = 7;
constexpr int viewLineY = 396;
constexpr int viewLineLength = screenWidth / 8;
constexpr int cursorColor = 7;
// The frequency axis of KORVAN's plot.
const double pixelsPerDecade = computePixelsPerDecade();

const char* const titleText = "KORSHOW: SPECTRUM FILES OF THE 1/n-OCTAVE REAL-TIME-ANALYZER";

void writeText(int x, int y, int horizontal, int vertical, const char* text) {
  setTextJustify(horizontal, vertical);
  drawText(x, y, text);
}

// The unit names the view: "[dBV(A)]", "[dB SPL(C)]", "[dB re ROOM.OCT]".
std::string unitText() {
  switch (view.axis) {
    case ohmAxis:
      return "[Ohm]";
    case percentAxis:
      return "[%]";
    default:
      break;
  }
  if (view.difference) return "[dB re " + shownFiles[0].name + "]";
  bool spl = false, volts = false;
  for (std::size_t f = 0; f < shownFiles.size(); ++f) {
    spl = spl || inSoundPressure(static_cast<int>(f));
    volts = volts || shownFiles[f].calibrated;
  }
  const std::string weighting = weightingSuffix();
  if (spl) return "[dB SPL" + weighting + "]";
  return (volts ? "[dBV" : "[dB") + weighting + "]";
}

// The readout follows the unit; a unit so long that the readout of every
// curve would not fit is cut.
int readoutWidth() {
  return readoutFrequencyLength + readoutValueLength * static_cast<int>(shownFiles.size());
}

int readoutX(const std::string& unit) {
  const int afterUnit = plotLeft + 8 * (static_cast<int>(unit.size()) + 1);
  return std::max(leastReadoutX, std::min(afterUnit, screenWidth - 8 * readoutWidth()));
}

std::string shownUnit() {
  std::string unit = unitText();
  const int room = (readoutX(unit) - plotLeft) / 8 - 1;
  if (static_cast<int>(unit.size()) > room) unit.resize(room);
  return unit;
}

// Ohm: a label at every decade, the value in Ohm.
void drawDecadeLabels() {
  const int decades = view.yMax - view.yMin;
  for (int i = 0; i <= decades; ++i) {
    const int vertical = i == 0 ? topText : (i == decades ? bottomText : middleText);
    setTextJustify(rightText, vertical);
    printAt(plotLeft - 3, divisionRow(i, decades), "%g", std::pow(10.0, view.yMax - i));
  }
}

void drawAxes() {
  setDrawColor(labelColor);
  drawFrequencyLabels(pixelsPerDecade);
  writeText(plotLeft, plotTop - 2, leftText, bottomText, shownUnit().c_str());
  if (view.axis == ohmAxis)
    drawDecadeLabels();
  else
    drawYLabels(view.yMax, view.yMin, axisDivisions());
}

void drawCursor() {
  if (unionBands.empty()) return;
  // Inside the plot's viewport.
  const int x = bandColumn(unionBands[view.cursor].frequency);
  setDrawColor(cursorColor);
  setLineStyle(solidPattern, thinLine);
  drawLine(x, 0, x, plotHeight);
}

struct Point {
  int x, y;
};

bool curvePoint(int f, int b, Point& point) {
  double value = 0.0;
  if (!viewValue(f, b, value) || !std::isfinite(value)) return false;
  if (view.axis == ohmAxis && !(value > 0.0)) return false;
  point = {bandColumn(unionBands[b].frequency),
           amplitudeRow(axisPosition(value), view.yMax, view.yMin)};
  return true;
}

// A line from band to band of the file; bands it lacks are bridged.
void drawCurve(int f) {
  setDrawColor(curveColors[f]);
  setLineStyle(solidPattern, thinLine);
  Point from{}, to{};
  bool started = false;
  for (std::size_t b = 0; b < unionBands.size(); ++b) {
    if (!curvePoint(f, static_cast<int>(b), to)) continue;
    if (started) drawLine(from.x, from.y, to.x, to.y);
    from = to;
    started = true;
  }
}

void drawPlot() {
  fillArea(plotLeft, plotTop, plotRight, plotBottom, plotColor);
  setDrawColor(accentColor);
  drawRectangle(plotLeft - 1, plotTop - 1, plotRight + 1, plotBottom + 1);
  drawAxes();
  drawPlotGrid(view.axis == ohmAxis ? view.yMax - view.yMin : axisDivisions(), pixelsPerDecade);
  setViewport(plotLeft, plotTop, plotRight, plotBottom, true);
  drawCursor();
  for (std::size_t f = shownFiles.size(); f-- > 0;) drawCurve(static_cast<int>(f));
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
}

// "  1000 Hz:" and each curve's value there in its colour, blank where it
// has none, on black like the plot, so that the colours can be told apart.
void drawReadout() {
  const int x = readoutX(shownFiles.empty() ? "" : unitText());
  fillArea(x, readoutY - 9, std::min(screenWidth - 1, x + 8 * readoutFieldLength), readoutY - 1,
           plotColor);
  if (unionBands.empty()) return;
  char text[32];
  std::snprintf(text, sizeof text, "%7.1f Hz:", unionBands[view.cursor].frequency);
  setTextJustify(leftText, bottomText);
  setDrawColor(readoutColor);
  drawText(x, readoutY, text);
  for (std::size_t f = 0; f < shownFiles.size(); ++f) {
    double value = 0.0;
    if (!viewValue(static_cast<int>(f), view.cursor, value)) continue;
    std::snprintf(text, sizeof text, " %7.2f", value);
    setDrawColor(curveColors[f]);
    drawText(x + 8 * (readoutFrequencyLength + readoutValueLength * static_cast<int>(f)), readoutY,
             text);
  }
}

}  // namespace

int bandColumn(double frequency) {
  return frequencyColumn(frequency, pixelsPerDecade);
}

const char* keyHelpText() {
  return "<-> TAB d diff w weight p SPL c cal m mic o oct r ref x table +-^v e";
}

void showShowCommand(const std::string& text) {
  showCommandLine(text.c_str());
}

void drawShowScreen(const std::string& commandText) {
  clearGraphicsScreen();
  fillArea(0, 0, screenWidth - 1, screenHeight - 1, panelColor);
  setDrawColor(labelColor);
  writeText(12, 12, leftText, bottomText, titleText);
  setLineStyle(solidPattern, thinLine);
  drawLine(0, 15, screenWidth - 1, 15);
  drawPlot();
  drawReadout();
  if (!shownFiles.empty())
    showField(0, viewLineY, viewLineLength,
              viewLine(viewLineLength, view.difference && valuesOffAxis()).c_str());
  drawLegend();
  setDrawColor(labelColor);
  writeText(0, 479, leftText, bottomText, "COMMAND:");
  showShowCommand(commandText);
}
