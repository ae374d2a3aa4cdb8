#include "analyser/screen/screen_fill.h"

#include "platform/graphics.h"

void fillArea(int left, int top, int right, int bottom, int color) {
  setDrawColor(color);
  if (bottom - top < 2) {
    setLineStyle(solidPattern, thinLine);
    for (int y = top; y <= bottom; ++y) drawLine(left, y, right, y);
    return;
  }
  // Each thick line covers its row and the rows beside it; the last one is
  // pulled up so that nothing below bottom is touched.
  setLineStyle(solidPattern, thickLine);
  for (int y = top + 1;; y += 3) {
    int row = y < bottom - 1 ? y : bottom - 1;
    drawLine(left, row, right, row);
    if (row == bottom - 1) break;
  }
  setLineStyle(solidPattern, thinLine);
}
