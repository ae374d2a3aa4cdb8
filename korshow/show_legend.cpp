/*
 * Draws the legend rows below the plot by walking leftOutMessages. An empty entry stands for the
 * next shown file, so f counts the shown files and row the rows drawn. Levels and units come from
 * the view, so the rows change with weighting and sound pressure.
 */
#include "korshow/show_legend.h"

#include <cstdio>
#include <string>

#include "analyser/screen/screen_fill.h"
#include "analyser/text_fields.h"
#include "korshow/show_view.h"
#include "korshow/shown_files.h"
#include "platform/graphics.h"

const int curveColors[maxShownFiles] = {14, 11, 13, 10, 12, 15};

namespace {

// Six rows 12 pixels apart end at 468, above the command line at 479.
constexpr int legendTop = 408;
constexpr int legendSpacing = 12;
constexpr int legendTextX = 24;
constexpr int legendWidth = 77;
constexpr int legendSwatchColor = 0;

std::string calibrationText(const ShownFile& file) {
  if (file.impedance) return "Ohm";
  return file.calibrated ? "dBV" : "dB";
}

std::string levelText(int f) {
  const ShownFile& file = shownFiles[f];
  if (file.impedance) return "";
  char level[48];
  std::snprintf(level, sizeof level, "%.1f %s", overallLevel(f), levelUnit(f).c_str());
  std::string text = level;
  // Such a file keeps its own dB in the sound-pressure view, so its level is marked.
  if (view.soundPressure && !file.calibrated) text += " no SPL";
  return text;
}

std::string legendText(int f) {
  const ShownFile& file = shownFiles[f];
  char text[160];
  // The precision beside each width cuts long names and titles, which keeps the columns aligned.
  std::snprintf(text, sizeof text, "%c%-12.12s %-13.13s %5ld %5ld 1/%-2ld %-8.8s %-3s %s",
                f == view.selected ? '>' : ' ', file.name.c_str(), file.title.c_str(),
                file.sampleRate, file.blockSize, file.octaveFraction, file.windowName.c_str(),
                calibrationText(file).c_str(), levelText(f).c_str());
  return text;
}

void drawSwatch(int y, int color) {
  fillArea(2, y - 8, 19, y - 1, legendSwatchColor);
  setDrawColor(color);
  setLineStyle(solidPattern, thickLine);
  drawLine(4, y - 4, 17, y - 4);
  setLineStyle(solidPattern, thinLine);
}

}  // namespace

// One row per name given: a shown file's colour and setup, or why a file is
// left out. There are six rows: a message gives way to the shown files still
// to come.
void drawLegend() {
  int f = 0, row = 0;
  const int shown = static_cast<int>(shownFiles.size());
  for (const std::string& message : leftOutMessages) {
    const int y = legendTop + row * legendSpacing;
    if (message.empty()) {
      drawSwatch(y, curveColors[f]);
      showField(legendTextX, y, legendWidth, legendText(f).c_str());
      ++f;
    } else if (maxShownFiles - row > shown - f) {
      showField(legendTextX, y, legendWidth, message.c_str());
    } else {
      // Its row is needed by a shown file: with six shown files 6 - 0 > 6 - 0 is false and no
      // message appears; with five, one message fits.
      continue;
    }
    ++row;
  }
}
