#include "korshow/show_mouse.h"

#include <cstdlib>

#include "analyser/screen_layout.h"
#include "korshow/band_union.h"
#include "korshow/show_screen.h"
#include "korshow/show_view.h"
#include "korshow/y_range.h"

namespace {

bool insidePlot(int x, int y) {
  return x >= plotLeft && x <= plotLeft + plotWidth && y >= plotTop && y <= plotTop + plotHeight;
}

}  // namespace

int nearestBandOfFile(int f, int column) {
  int nearest = -1, distance = 0;
  for (std::size_t b = 0; b < unionBands.size(); ++b) {
    if (unionBands[b].line[f] < 0) continue;
    const int from = std::abs(bandColumn(unionBands[b].frequency) - column);
    if (nearest < 0 || from < distance) {
      nearest = static_cast<int>(b);
      distance = from;
    }
  }
  return nearest;
}

void handleShowMouse(const MouseEvent& event) {
  if (event.kind == MouseEvent::wheel) {
    for (int n = 0; n < std::abs(event.notches); ++n)
      adjustAxis(event.notches > 0 ? shiftUp : shiftDown);
    return;
  }
  if (!insidePlot(event.x, event.y)) return;
  const int band = nearestBandOfFile(view.selected, event.x - plotLeft);
  if (band >= 0) view.cursor = band;
}
