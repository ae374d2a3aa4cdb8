// The drawing operations against a plain pixel-by-pixel model of them: rows
// filled at once, lines plotted without a test per pixel and glyphs written
// eight pixels at a time must leave exactly the pixels the model leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/font8x8.h"
#include "platform/graphics.h"

namespace {

// The model: a framebuffer written one clipped pixel at a time.
struct Model {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(screenWidth * screenHeight, 0);
  // Inclusive screen coordinates. left and top are also the origin added to the caller's
  // coordinates, whether or not clip is set.
  int left = 0, top = 0, right = screenWidth - 1, bottom = screenHeight - 1;
  bool clip = true;
  int color = 15, mode = copyWrite, thickness = thinLine;
  std::uint16_t pattern = solidPattern;

  // The mode is a parameter because lines follow the mode set, while bars and text copy
  // regardless. The screen test applies even without clipping and keeps the index below inside
  // pixels.
  void put(int x, int y, int writeMode) {
    if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return;
    if (clip && (x < left || x > right || y < top || y > bottom)) return;
    std::uint8_t& p = pixels[y * screenWidth + x];
    p = writeMode == xorWrite ? static_cast<std::uint8_t>(p ^ color)
                              : static_cast<std::uint8_t>(color);
  }
  // Steps along the longer axis and lets error decide when the other one moves. From (0, 0) to (4,
  // 1) error starts at 2 and goes 1, 0, -1, so y moves after x = 2. A line of no length still runs
  // the loop once.
  void line(int x1, int y1, int x2, int y2) {
    x1 += left, x2 += left, y1 += top, y2 += top;
    int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool xMajor = dx >= dy;
    int steps = xMajor ? dx : dy, error = steps / 2, x = x1, y = y1;
    for (int i = 0; i <= steps; ++i) {
      // The pattern counts steps, clipped pixels included, so it does not start afresh at a
      // viewport edge.
      if (pattern & (0x8000u >> (i % 16))) {
        for (int w = thickness == thickLine ? -1 : 0; w <= (thickness == thickLine ? 1 : 0); ++w)
          xMajor ? put(x, y + w, mode) : put(x + w, y, mode);
      }
      if (xMajor) {
        x += sx, error -= dy;
        if (error < 0) y += sy, error += dx;
      } else {
        y += sy, error -= dx;
        if (error < 0) x += sx, error += dy;
      }
    }
  }
  // Leaves pattern and write mode aside; r < l or b < t draws nothing.
  void bar(int l, int t, int r, int b) {
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) put(x + left, y + top, copyWrite);
  }
  void text(int x, int y, const std::string& s) {  // left and top justified
    for (std::size_t i = 0; i < s.size(); ++i) {
      const std::uint8_t* glyph = font8x8Glyph(static_cast<std::uint8_t>(s[i]));
      for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
          if (glyph[row] & (0x80 >> column))
            put(x + left + 8 * static_cast<int>(i) + column, y + top + row, copyWrite);
    }
  }
};

// Gives each random setting and drawing to both the graphics calls and the model, then compares
// the whole framebuffer. The screen is not cleared between rounds, so XOR lines meet what earlier
// rounds left.
class GraphicsFastPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(registerGraphicsDriver(vgaGraphicsDriver), 0);
    ASSERT_EQ(initGraphicsMode(), 0);
    // The model knows only this justification.
    setTextJustify(leftText, topText);
  }
  void TearDown() override { closeGraphicsMode(); }
  // Viewports inside, across and outside the screen, clipping or not.
  void randomViewport() {
    const int l = coordinate(-100, 700), t = coordinate(-100, 540);
    const int r = l + coordinate(0, 400), b = t + coordinate(0, 300);
    // Three of the four values turn clipping on.
    const bool clip = (bits() & 3) != 0;
    setViewport(l, t, r, b, clip);
    model.left = l, model.top = t, model.right = r, model.bottom = b, model.clip = clip;
  }
  void randomStyle() {
    const int color = static_cast<int>(bits() % 16);
    const int mode = (bits() & 1) ? xorWrite : copyWrite;
    const int thickness = (bits() & 1) ? thickLine : thinLine;
    // Solid is listed twice, so it comes up about half the time.
    const std::uint16_t patterns[] = {solidPattern, solidPattern, dottedPattern, 0xC001};
    const std::uint16_t pattern = patterns[bits() % 4];
    setDrawColor(color);
    setWriteMode(mode);
    setLineStyle(pattern, thickness);
    model.color = color, model.mode = mode, model.thickness = thickness, model.pattern = pattern;
  }
  // Both ends are included: (-2, 40) has 43 possible values. to must not be below from.
  int coordinate(int from, int to) {
    return from + static_cast<int>(bits() % static_cast<unsigned>(to - from + 1));
  }
  void expectSameScreen(const std::string& what) {
    ASSERT_EQ(std::memcmp(framebufferPixels(), model.pixels.data(), model.pixels.size()), 0)
        << what;
  }
  // The fixed seed gives the same rounds on each run; an added or moved call of bits changes the
  // values after it.
  std::mt19937 bits{2026};
  Model model;
};

TEST_F(GraphicsFastPaths, LinesOfEveryDirectionStyleAndClipLeaveTheModelsPixels) {
  for (int round = 0; round < 3000; ++round) {
    if (round % 20 == 0) randomViewport();
    randomStyle();
    // The ranges go 50 past the largest viewport, 0 to 400 by 0 to 300, so ends fall inside and
    // outside it.
    int x1 = coordinate(-50, 450), y1 = coordinate(-50, 350), x2, y2;
    switch (round % 4) {  // rows, columns, points and any slope
      case 0:
        x2 = coordinate(-50, 450), y2 = y1;
        break;
      case 1:
        x2 = x1, y2 = coordinate(-50, 350);
        break;
      case 2:
        x2 = x1, y2 = y1;
        break;
      default:
        x2 = coordinate(-50, 450), y2 = coordinate(-50, 350);
    }
    drawLine(x1, y1, x2, y2);
    model.line(x1, y1, x2, y2);
    expectSameScreen("line " + std::to_string(x1) + "," + std::to_string(y1) + " to " +
                     std::to_string(x2) + "," + std::to_string(y2));
  }
}

TEST_F(GraphicsFastPaths, BarsAndTextInAndAcrossTheDrawingAreaLeaveTheModelsPixels) {
  const std::string texts[] = {"Max: -35.09 dBrel @   316 Hz", "24 of 64", "\xDB\xB0 |_.", " "};
  for (int round = 0; round < 2000; ++round) {
    if (round % 10 == 0) randomViewport();
    randomStyle();
    const int x = coordinate(-40, 500), y = coordinate(-12, 380);
    if (round % 2 == 0) {
      // An offset of -2 or -1 makes an empty bar, 0 one a single pixel wide or high.
      const int right = x + coordinate(-2, 40), bottom = y + coordinate(-2, 60);
      fillBar(x, y, right, bottom);
      model.bar(x, y, right, bottom);
    } else {
      const std::string& text = texts[bits() % 4];
      drawText(x, y, text.c_str());
      model.text(x, y, text);
    }
    expectSameScreen("at " + std::to_string(x) + "," + std::to_string(y));
  }
}

}  // namespace
