/*
 * Paints the whole screen afresh from a Show it does not change. drawShowScreen goes from back to
 * front: panel, title, plot, readout, view line, legend, command line. Cursor and curves are drawn
 * inside a viewport, with coordinates counted from the plot's corner; the other parts use screen
 * coordinates. viewValue supplies the numbers for both curves and readout, and bandColumn also
 * serves the mouse, so a click meets the band drawn there. The unit and the readout share one text
 * row, which readoutX divides between them.
 */
#include "korshow/show_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analyser/analysis/plot_axes.h"
#include "analyser/analysis/plot_mapping.h"
#include "analyser/screen/screen_fill.h"
#include "analyser/screen_layout.h"
#include "analyser/text_fields.h"
#include "korshow/show.h"
#include "korshow/show_legend.h"
#include "korshow/show_view.h"
#include "korshow/view_words.h"
#include "korshow/y_range.h"
#include "platform/graphics.h"

namespace {

constexpr int plotRight = plotLeft + plotWidth;   // 547
constexpr int plotBottom = plotTop + plotHeight;  // 374
// Right of the unit, at least where "[dB SPL]" ends.
constexpr int leastReadoutX = plotLeft + 72;  // 117
constexpr int readoutY = plotTop - 2;         // 32
// Wide enough for six curves: 11 + 6 * 8 = 59 characters.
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
std::string unitText(const Show& show) {
  switch (show.view.axis) {
    case ohmAxis:
      return "[Ohm]";
    case percentAxis:
      return "[%]";
    default:
      break;
  }
  // The first file is the reference, so the show must hold a file here.
  if (show.view.difference) return "[dB re " + show.files[0].name + "]";
  bool spl = false, volts = false;
  for (std::size_t f = 0; f < show.files.size(); ++f) {
    spl = spl || inSoundPressure(show, static_cast<int>(f));
    volts = volts || show.files[f].calibrated;
  }
  const std::string weighting = weightingSuffix(show.view);
  // One file in sound pressure is enough to name the axis dB SPL; dBV comes second.
  if (spl) return "[dB SPL" + weighting + "]";
  return (volts ? "[dBV" : "[dB") + weighting + "]";
}

// The readout follows the unit; a unit so long that the readout of every
// curve would not fit is cut.
int readoutWidth(const Show& show) {
  return readoutFrequencyLength + readoutValueLength * static_cast<int>(show.files.size());
}

int readoutX(const Show& show, const std::string& unit) {
  // Characters are 8 pixels wide and one blank follows the unit: after 8 characters the readout
  // begins at 45 + 72 = 117. Six curves need 59 * 8 = 472 pixels before the right edge, which can
  // pull the readout back over a long unit.
  const int afterUnit = plotLeft + 8 * (static_cast<int>(unit.size()) + 1);
  return std::max(leastReadoutX, std::min(afterUnit, screenWidth - 8 * readoutWidth(show)));
}

std::string shownUnit(const Show& show) {
  const std::string unit = unitText(show);
  // At least the 8 characters up to where the readout may begin.
  const int room = (readoutX(show, unit) - plotLeft) / 8 - 1;
  // Undoes the sum in readoutX: a readout at 117 leaves 72 / 8 - 1 = 8 characters.
  return unit.substr(0, room);
}

// Ohm: a label at every decade, the value in Ohm.
void drawDecadeLabels(const ShowView& view) {
  // The limits are powers of ten here: 3 and 0 give the labels 1000, 100, 10 and 1, the outer two
  // set inward from the plot's edges.
  const int decades = view.yMax - view.yMin;
  for (int i = 0; i <= decades; ++i) {
    const int vertical = i == 0 ? topText : (i == decades ? bottomText : middleText);
    setTextJustify(rightText, vertical);
    printAt(plotLeft - 3, divisionRow(i, decades), "%g", std::pow(10.0, view.yMax - i));
  }
}

void drawAxes(const Show& show) {
  setDrawColor(labelColor);
  drawFrequencyLabels(pixelsPerDecade);
  writeText(plotLeft, plotTop - 2, leftText, bottomText, shownUnit(show).c_str());
  if (show.view.axis == ohmAxis)
    drawDecadeLabels(show.view);
  else
    drawYLabels(show.view.yMax, show.view.yMin, axisDivisions(show.view));
}

void drawCursor(const Show& show) {
  if (show.bands.empty()) return;
  // Inside the plot's viewport.
  const int x = bandColumn(show.bands[show.view.cursor].frequency);
  setDrawColor(cursorColor);
  setLineStyle(solidPattern, thinLine);
  drawLine(x, 0, x, plotHeight);
}

struct Point {
  int x, y;
};

// Leaves point alone and returns false where nothing can be drawn: no value, one that is not
// finite, or zero and below on the Ohm axis, whose decades have no place for them.
bool curvePoint(const Show& show, int f, int b, Point& point) {
  double value = 0.0;
  if (!viewValue(show, f, b, value) || !std::isfinite(value)) return false;
  if (show.view.axis == ohmAxis && !(value > 0.0)) return false;
  point = {bandColumn(show.bands[b].frequency),
           amplitudeRow(axisPosition(show.view, value), show.view.yMax, show.view.yMin)};
  return true;
}

// A line from band to band of the file; bands it lacks are bridged.
void drawCurve(const Show& show, int f) {
  setDrawColor(curveColors[f]);
  setLineStyle(solidPattern, thinLine);
  Point from{}, to{};
  bool started = false;
  for (std::size_t b = 0; b < show.bands.size(); ++b) {
    if (!curvePoint(show, f, static_cast<int>(b), to)) continue;
    // The first point found has no predecessor and just becomes the start of the next line.
    if (started) drawLine(from.x, from.y, to.x, to.y);
    from = to;
    started = true;
  }
}

void drawPlot(const Show& show) {
  fillArea(plotLeft, plotTop, plotRight, plotBottom, plotColor);
  setDrawColor(accentColor);
  drawRectangle(plotLeft - 1, plotTop - 1, plotRight + 1, plotBottom + 1);
  drawAxes(show);
  drawPlotGrid(
      show.view.axis == ohmAxis ? show.view.yMax - show.view.yMin : axisDivisions(show.view),
      pixelsPerDecade);
  setViewport(plotLeft, plotTop, plotRight, plotBottom, true);
  drawCursor(show);
  // Backwards, so that the first file's curve lies on top. The test comes before the decrement
  // because an unsigned index cannot go below 0.
  for (std::size_t f = show.files.size(); f-- > 0;) drawCurve(show, static_cast<int>(f));
  // Back to the whole screen, as everything drawn later counts from its corner.
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
}

// "  1000 Hz:" and each curve's value there in its colour, blank where it
// has none, on black like the plot, so that the colours can be told apart.
void drawReadout(const Show& show) {
  // unitText reads the first file in the difference view, so it is not called for an empty show.
  const int x = readoutX(show, show.files.empty() ? "" : unitText(show));
  fillArea(x, readoutY - 9, std::min(screenWidth - 1, x + 8 * readoutFieldLength), readoutY - 1,
           plotColor);
  if (show.bands.empty()) return;
  char text[32];
  std::snprintf(text, sizeof text, "%7.1f Hz:", show.bands[show.view.cursor].frequency);
  setTextJustify(leftText, bottomText);
  setDrawColor(readoutColor);
  drawText(x, readoutY, text);
  for (std::size_t f = 0; f < show.files.size(); ++f) {
    double value = 0.0;
    if (!viewValue(show, static_cast<int>(f), show.view.cursor, value)) continue;
    std::snprintf(text, sizeof text, " %7.2f", value);
    setDrawColor(curveColors[f]);
    // The place follows the file's index, so a missing value leaves a gap: the third file begins 8
    // * (11 + 16) = 216 pixels after x.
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

void drawShowScreen(const Show& show, const std::string& commandText) {
  clearGraphicsScreen();
  fillArea(0, 0, screenWidth - 1, screenHeight - 1, panelColor);
  setDrawColor(labelColor);
  writeText(12, 12, leftText, bottomText, titleText);
  setLineStyle(solidPattern, thinLine);
  drawLine(0, 15, screenWidth - 1, 15);
  drawPlot(show);
  drawReadout(show);
  if (!show.files.empty())
    showField(0, viewLineY, viewLineLength,
              viewLine(show, viewLineLength, show.view.difference && valuesOffAxis(show)).c_str());
  drawLegend(show);
  // drawLegend changes the drawing colour for its swatches, so it is set again.
  setDrawColor(labelColor);
  writeText(0, 479, leftText, bottomText, "COMMAND:");
  showShowCommand(commandText);
}
