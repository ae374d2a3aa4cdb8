/*
 * Turns a mouse event into a shift of the y axis or a new cursor band. The wheel works wherever
 * the pointer is; other events count inside the plot, its edges included, and the cursor stays put
 * when the selected file has no band.
 */
#include "korshow/show_mouse.h"

#include <cstdlib>
#include <limits>

#include "analyser/screen_layout.h"
#include "korshow/show.h"
#include "korshow/show_screen.h"
#include "korshow/y_range.h"

namespace {

bool insidePlot(int x, int y) {
  return x >= plotLeft && x <= plotLeft + plotWidth && y >= plotTop && y <= plotTop + plotHeight;
}

}  // namespace

int nearestBandOfFile(const std::vector<UnionBand>& bands, int f, int column) {
  int nearest = -1, distance = std::numeric_limits<int>::max();
  for (std::size_t b = 0; b < bands.size(); ++b) {
    if (bands[b].line[f] < 0) continue;
    const int from = std::abs(bandColumn(bands[b].frequency) - column);
    // Strictly nearer, so of columns 10 and 14 for a click at 12 the first band stays.
    if (from < distance) {
      nearest = static_cast<int>(b);
      distance = from;
    }
  }
  return nearest;
}

void handleShowMouse(Show& show, const MouseEvent& event) {
  if (event.kind == MouseEvent::wheel) {
    for (int n = 0; n < std::abs(event.notches); ++n)
      adjustAxis(show.view, event.notches > 0 ? shiftUp : shiftDown);
    return;
  }
  if (!insidePlot(event.x, event.y)) return;
  const int band = nearestBandOfFile(show.bands, show.view.selected, event.x - plotLeft);
  if (band >= 0) show.view.cursor = band;
}
