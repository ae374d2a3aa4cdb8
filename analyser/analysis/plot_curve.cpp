/*
 * Turns the points of a curve into line segments and draws, erases or replaces them on the plot.
 * curveSegments maps each point to a column and row, through the caller's cache if there is one,
 * and shapes the segments by the kind of curve. drawCurve and replaceXorCurve put finished
 * segments on the screen between beginCurve and endCurve, which set the clipping and write mode
 * and set them back. Erasing works only with the same segments and kind that were drawn.
 */
#include "analyser/analysis/plot_curve.h"

#include <bit>
#include <cstdint>

#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/graphics.h"

namespace {

struct Point {
  int x, y;
};

bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

int keptColumn(KeptColumn& kept, double frequency, const PlotMapping& m) {
  if (!kept.valid || !sameBits(kept.frequency, frequency))
    kept = {true, frequency, frequencyColumn(frequency, m.pixelsPerDecade)};
  return kept.column;
}

int keptRow(KeptRow& kept, double power, const PlotMapping& m) {
  // The row depends on the axis limits and the quantity too, so a change of any of them makes the
  // kept row stale.
  if (!kept.valid || !sameBits(kept.power, power) || kept.yMax != m.yMax || kept.yMin != m.yMin ||
      kept.quantity != m.quantity)
    kept = {true, power, m.yMax, m.yMin, m.quantity, powerRow(power, m)};
  return kept.row;
}

// (The pixels per decade are the layout's, one for the whole run.)
Point curvePoint(const CurvePoints& points, const PlotMapping& m, CurvePointCache* kept, int k) {
  if (kept == nullptr)
    return {frequencyColumn(points.frequency[k], m.pixelsPerDecade), powerRow(points.power[k], m)};
  return {keptColumn(kept->columns[k], points.frequency[k], m),
          keptRow(kept->rows[k], points.power[k], m)};
}

int signOf(int v) {
  return (v > 0) - (v < 0);
}

// Only the sign of the slope (dy / dx, or dy where dx is 0) tells a turn.
CurveSegment measuredSegment(Point from, Point to, int& previousDirection) {
  int dx = to.x - from.x, dy = to.y - from.y;
  // A level segment gives direction 0, so neither it nor the segment after it counts as a turn;
  // the same holds for the first segment of a curve.
  const int direction = dx != 0 ? signOf(dy) * signOf(dx) : signOf(dy);
  const bool turns = previousDirection * direction < 0;
  previousDirection = direction;
  if (!turns) return {from.x, from.y, to.x, to.y};
  // The start moves down or up by half a column's slope, truncated: from (10, 50) to (12, 40)
  // after a falling segment, 0.5 / 2 * -10 gives -2, and the line begins at (11, 48).
  int shift = dx != 0 ? static_cast<int>(0.5 / dx * dy) : 0;
  return {from.x + 1, from.y + shift, to.x, to.y};
}

// The measured and the held curve in XOR, the compare curve copied, all
// clipped to the plot.
void beginCurve(CurveKind kind) {
  setViewport(plotLeft, plotTop, plotLeft + plotWidth, plotTop + plotHeight, true);
  if (kind != CurveKind::compare) {
    setWriteMode(xorWrite);
    setDrawColor(kind == CurveKind::measured ? traceColor : peakHoldColor);
  } else {
    // No write mode is set for the compare curve: it relies on the copy mode that endCurve leaves
    // behind.
    setDrawColor(compareColor);
  }
  setLineStyle(solidPattern, thinLine);
}

void endCurve() {
  setWriteMode(copyWrite);
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
}

void drawSegment(const CurveSegment& s) {
  drawLine(s.x1, s.y1, s.x2, s.y2);
}

}  // namespace

int curveSegments(CurveKind kind, const CurvePoints& points, const PlotMapping& mapping,
                  CurvePointCache* kept, CurveSegment* segments) {
  int count = 0;
  Point from{};
  int previousDirection = 0;
  for (int k = points.first; k < points.count - 1; ++k) {
    if (k == points.first) from = curvePoint(points, mapping, kept, k);
    Point to = curvePoint(points, mapping, kept, k + 1);
    segments[count++] = kind == CurveKind::compare ? CurveSegment{from.x, from.y, to.x, to.y}
                                                   : measuredSegment(from, to, previousDirection);
    // The end point is carried over as the next start, so each point is computed once.
    from = to;
  }
  return count;
}

void drawCurve(CurveKind kind, const CurveSegment* segments, int count) {
  beginCurve(kind);
  for (int i = 0; i < count; ++i) drawSegment(segments[i]);
  endCurve();
}

void replaceXorCurve(CurveKind kind, const CurveSegment* erased, int erasedCount,
                     const CurveSegment* drawn, int drawnCount) {
  beginCurve(kind);
  for (int i = 0; i < erasedCount || i < drawnCount; ++i) {
    // Segments are compared by index only. One that has moved to another index is erased and drawn
    // again, which still comes out right, since XOR gives the same pixels in any order.
    if (i < erasedCount && i < drawnCount && erased[i] == drawn[i]) continue;
    if (i < erasedCount) drawSegment(erased[i]);
    if (i < drawnCount) drawSegment(drawn[i]);
  }
  endCurve();
}
