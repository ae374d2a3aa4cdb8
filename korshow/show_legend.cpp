#include "korshow/show_legend.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "analyser/screen/screen_fill.h"
#include "analyser/text_fields.h"
#include "korshow/show.h"
#include "korshow/show_view.h"
#include "platform/graphics.h"

const int curveColors[maxShownFiles] = {14, 11, 13, 10, 12, 15};

namespace {

constexpr int legendTop = 408;
constexpr int legendSpacing = 12;
constexpr int legendTextX = 24;
constexpr int legendWidth = 77;
constexpr int legendSwatchColor = 0;
constexpr int nameFieldWidth = 13;  // the cursor's mark and 12 characters

std::string calibrationText(const ShownFile& file) {
  if (file.impedance) return "Ohm";
  return file.calibrated ? "dBV" : "dB";
}

std::string levelText(const Show& show, int f) {
  const ShownFile& file = show.files[f];
  if (file.impedance) return "";
  // Sums of no whole band: nothing to add up.
  if (file.bandCount == 0) return "no sums";
  char level[48];
  std::snprintf(level, sizeof level, "%.1f %s", overallLevel(show, f), levelUnit(show, f).c_str());
  std::string text = level;
  if (show.view.soundPressure && !file.calibrated) text += " no SPL";
  return text;
}

// "1/24", or for sums "1/24>1/3": the file's resolution and the shown one.
std::string resolutionText(const ShownFile& file) {
  std::string text = "1/" + std::to_string(file.octaveFraction);
  if (file.shownFraction != 0) text += ">1/" + std::to_string(file.shownFraction);
  return text;
}

// The widest text of any shown file, at least least characters.
int widest(const Show& show, std::string (*text)(const Show& show, int f), int least) {
  std::size_t width = least;
  for (std::size_t f = 0; f < show.files.size(); ++f)
    width = std::max(width, text(show, static_cast<int>(f)).size());
  return static_cast<int>(width);
}

std::string shownResolution(const Show& show, int f) {
  return resolutionText(show.files[f]);
}

// Every row's setup fields line up: resolution and level as wide as the
// widest of all rows, found once for the whole legend.
struct SetupWidths {
  explicit SetupWidths(const Show& show)
      : resolution(widest(show, shownResolution, 4)), level(widest(show, levelText, 0)) {}
  int resolution;
  int level;
};

std::string setupText(const Show& show, int f, const SetupWidths& widths) {
  const ShownFile& file = show.files[f];
  char text[160];
  std::snprintf(text, sizeof text, "%5ld %5ld %-*s %-8.8s %-3s %-*s", file.sampleRate,
                file.blockSize, widths.resolution, resolutionText(file).c_str(),
                file.windowName.c_str(), calibrationText(file).c_str(), widths.level,
                levelText(show, f).c_str());
  return text;
}

// The title takes the room the row has between the name and the setup.
std::string legendText(const Show& show, int f, const SetupWidths& widths) {
  const ShownFile& file = show.files[f];
  const std::string setup = setupText(show, f, widths);
  const int room = std::max(0, legendWidth - nameFieldWidth - 2 - static_cast<int>(setup.size()));
  char text[240];
  std::snprintf(text, sizeof text, "%c%-12.12s %-*.*s %s", f == show.view.selected ? '>' : ' ',
                file.name.c_str(), room, room, file.title.c_str(), setup.c_str());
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
void drawLegend(const Show& show) {
  int f = 0, row = 0;
  const int shown = static_cast<int>(show.files.size());
  const SetupWidths widths(show);
  for (const std::string& message : show.leftOutMessages) {
    const int y = legendTop + row * legendSpacing;
    if (message.empty()) {
      drawSwatch(y, curveColors[f]);
      showField(legendTextX, y, legendWidth, legendText(show, f, widths).c_str());
      ++f;
    } else if (maxShownFiles - row > shown - f) {
      showField(legendTextX, y, legendWidth, message.c_str());
    } else {
      continue;
    }
    ++row;
  }
}
