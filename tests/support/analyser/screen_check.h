#pragma once
// Screen checks for the dialogue tests: whether a field shows a text, by
// drawing the text again and seeing that nothing changes.
#include <string>
#include <vector>

#include "analyser/text_fields.h"
#include "platform/graphics.h"

inline std::vector<std::uint8_t> screenArea(int left, int top, int right, int bottom) {
  std::vector<std::uint8_t> pixels;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) pixels.push_back(pixelAt(x, y));
  return pixels;
}

// True when the field of width characters at (x, y) shows exactly what
// showField draws for text.
inline bool fieldShows(int x, int y, int width, const std::string& text) {
  const auto shown = screenArea(x, y - 9, x + 8 * width, y - 1);
  const int color = drawColor();
  showField(x, y, width, text.c_str());
  setDrawColor(color);
  return screenArea(x, y - 9, x + 8 * width, y - 1) == shown;
}

// Paints the whole screen in one colour, so that every drawn pixel shows.
inline void paintScreen(int color) {
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
  setDrawColor(color);
  setLineStyle(solidPattern, thickLine);
  for (int y = 1; y < screenHeight; y += 3) drawLine(0, y, screenWidth - 1, y);
  setLineStyle(solidPattern, thinLine);
}
