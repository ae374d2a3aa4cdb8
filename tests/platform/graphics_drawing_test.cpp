/*
 * Draws through the graphics calls and compares the framebuffer with pixels worked out by hand or
 * by a plain loop. The fixture opens the mode for each of its tests and closes it afterwards,
 * while the state tests open it themselves. Draw color, line style, viewport, write mode and
 * justification are shared settings that stay in force from call to call, so clearing the screen
 * between cases leaves them as they were.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/font8x8.h"
#include "platform/graphics.h"

namespace {

using Pixel = std::pair<int, int>;

class GraphicsDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(registerGraphicsDriver(vgaGraphicsDriver), 0);
    ASSERT_EQ(initGraphicsMode(), 0);
    // litPixels() cannot tell color 0 from an untouched pixel, so tests start with a color that is
    // not 0.
    setDrawColor(14);
  }
  void TearDown() override { closeGraphicsMode(); }

  // Every pixel that is not 0.
  static std::set<Pixel> litPixels() {
    std::set<Pixel> lit;
    for (int y = 0; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x)
        if (pixelAt(x, y) != 0) lit.insert({x, y});
    return lit;
  }
  // All four edges are inclusive, so block(10, 19, 15, 21) is 6 x 3 = 18 pixels.
  static std::set<Pixel> block(int left, int top, int right, int bottom) {
    std::set<Pixel> pixels;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) pixels.insert({x, y});
    return pixels;
  }
};

// A thick line is three pixels wide, centred on the thin one, and its ends are not lengthened. The
// diagonal passes (10, 10), (11, 10) and (12, 11), and each of these gains the pixel above and
// below.
TEST_F(GraphicsDrawing, ThinAndThickLinesCoverTheirPixels) {
  struct Case {
    int x1, y1, x2, y2, thickness;
    std::set<Pixel> expected;
  };
  std::vector<Case> cases = {
      {10, 20, 15, 20, thinLine, block(10, 20, 15, 20)},
      {10, 20, 15, 20, thickLine, block(10, 19, 15, 21)},
      {15, 20, 10, 20, thickLine, block(10, 19, 15, 21)},
      {30, 5, 30, 9, thickLine, block(29, 5, 31, 9)},
      {30, 5, 30, 9, thinLine, block(30, 5, 30, 9)},
      {0, 0, 3, 3, thinLine, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      // A diagonal thick line is widened across its major axis.
      {10,
       10,
       12,
       11,
       thickLine,
       {{10, 9}, {10, 10}, {10, 11}, {11, 9}, {11, 10}, {11, 11}, {12, 10}, {12, 11}, {12, 12}}},
      {50, 50, 50, 50, thinLine, {{50, 50}}},
  };
  for (const Case& c : cases) {
    clearGraphicsScreen();
    setLineStyle(solidPattern, c.thickness);
    drawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(litPixels(), c.expected)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " thickness " << c.thickness;
  }
}

// Bit 15 belongs to the first pixel and the pattern repeats after 16. 0xC001 has bits 15, 14 and 0
// set, which gives offsets 0, 1 and 15, then 16, 17 and 31, then 32 and 33. Counting starts at the
// line's own start, not at a fixed screen column.
TEST_F(GraphicsDrawing, PatternRunsFromTheFirstPixelHighBitFirst) {
  struct Case {
    std::uint16_t pattern;
    int x1, x2;
    std::vector<int> columns;
  };
  std::vector<Case> cases = {
      {dottedPattern, 10, 30, {10, 14, 18, 22, 26, 30}},
      {dottedPattern, 30, 10, {30, 26, 22, 18, 14, 10}},
      {dottedPattern, 11, 30, {11, 15, 19, 23, 27}},
      {0xC001, 0, 33, {0, 1, 15, 16, 17, 31, 32, 33}},
  };
  for (const Case& c : cases) {
    clearGraphicsScreen();
    setLineStyle(c.pattern, thinLine);
    drawLine(c.x1, 7, c.x2, 7);
    std::set<Pixel> expected;
    for (int x : c.columns) expected.insert({x, 7});
    EXPECT_EQ(litPixels(), expected) << std::hex << c.pattern << std::dec << " from " << c.x1;
  }
  // A dotted vertical line, as the grid uses.
  clearGraphicsScreen();
  setLineStyle(dottedPattern, thinLine);
  drawLine(100, 34, 100, 50);
  EXPECT_EQ(litPixels(), (std::set<Pixel>{{100, 34}, {100, 38}, {100, 42}, {100, 46}, {100, 50}}));
}

TEST_F(GraphicsDrawing, ViewportMovesTheOriginAndClips) {
  setViewport(100, 100, 200, 150, true);
  // With the origin at (100, 100) this line spans columns 90 to 400 on row 120 and is cut to 100
  // to 200; the next spans rows 50 to 600 and is cut to 100 to 150.
  drawLine(-10, 20, 300, 20);
  drawLine(5, -50, 5, 500);
  std::set<Pixel> expected = block(100, 120, 200, 120);
  for (const Pixel& p : block(105, 100, 105, 150)) expected.insert(p);
  EXPECT_EQ(litPixels(), expected);

  clearGraphicsScreen();
  // Without clipping the origin still moves, but the right edge at 200 no longer stops the line.
  setViewport(100, 100, 200, 150, false);
  drawLine(0, 0, 200, 0);
  EXPECT_EQ(litPixels(), block(100, 100, 300, 100));

  // Far outside the screen: nothing drawn, nothing overrun.
  clearGraphicsScreen();
  setViewport(0, 0, screenWidth - 1, screenHeight - 1, false);
  setLineStyle(solidPattern, thickLine);
  drawLine(-5000, -3000, -10, 8000);
  // The thick line covers rows 478 to 480; row 480 is below the screen, so two rows are left.
  drawLine(0, 479, 639, 479);
  EXPECT_EQ(litPixels(), block(0, 478, 639, 479));
}

TEST_F(GraphicsDrawing, XorWritesTheIndexAndASecondPassRestores) {
  setDrawColor(7);
  setLineStyle(solidPattern, thickLine);
  drawLine(0, 10, 50, 10);
  std::vector<std::uint8_t> before(framebufferPixels(), framebufferPixels() + 640 * 480);
  setWriteMode(xorWrite);
  setDrawColor(14);
  setLineStyle(solidPattern, thinLine);
  drawLine(20, 0, 20, 30);
  // The thick line covers row 10, so 7 ^ 14 = 9 is left here, while row 0 was 0. The second pass
  // gives 9 ^ 14 = 7 again.
  EXPECT_EQ(pixelAt(20, 10), 7 ^ 14);
  EXPECT_EQ(pixelAt(20, 0), 14);
  drawLine(20, 0, 20, 30);
  EXPECT_EQ(std::vector<std::uint8_t>(framebufferPixels(), framebufferPixels() + 640 * 480),
            before);
}

// A corner belongs to two sides. Written by both in XOR mode it would end as 14 ^ 14 = 0 and be
// absent from litPixels().
TEST_F(GraphicsDrawing, RectangleCornersAreWrittenOnceEvenInXorMode) {
  setWriteMode(xorWrite);
  drawRectangle(10, 10, 20, 15);
  std::set<Pixel> outline = block(10, 10, 20, 10);
  for (const Pixel& p : block(10, 15, 20, 15)) outline.insert(p);
  for (const Pixel& p : block(10, 10, 10, 15)) outline.insert(p);
  for (const Pixel& p : block(20, 10, 20, 15)) outline.insert(p);
  EXPECT_EQ(litPixels(), outline);
  for (const Pixel& p : outline) EXPECT_EQ(pixelAt(p.first, p.second), 14);

  // Thick: each side three wide around its line; the outer corner pixels stay free.
  clearGraphicsScreen();
  setWriteMode(copyWrite);
  setLineStyle(solidPattern, thickLine);
  drawRectangle(125, 120, 467, 261);
  // The left side covers columns 124 to 126 from row 120 down, the top side rows 119 to 121 from
  // column 125 on. (124, 119) lies in neither, and (127, 122) is already inside.
  EXPECT_NE(pixelAt(124, 121), 0);
  EXPECT_NE(pixelAt(468, 260), 0);
  EXPECT_NE(pixelAt(125, 119), 0);
  EXPECT_NE(pixelAt(126, 126), 0);
  EXPECT_EQ(pixelAt(127, 122), 0);
  EXPECT_EQ(pixelAt(124, 119), 0);
  EXPECT_EQ(pixelAt(469, 200), 0);
}

// A rectangle that runs past the screen's edges draws the part of its
// outline on the screen and nothing else: no pixel wraps round to the
// other side or onto another row.
TEST_F(GraphicsDrawing, ARectanglePastTheScreensEdgesDrawsOnlyItsPartOnIt) {
  // One case for each edge, then one with all four sides off the screen and one wholly to its
  // left; these two must leave it empty. An unclipped x = -1 would land in column 639 of the row
  // above.
  const struct {
    int left, top, right, bottom;
  } cases[] = {{-5, 10, 20, 30},   {630, 10, 700, 30},   {10, -5, 30, 20},
               {10, 470, 30, 500}, {-20, -20, 700, 500}, {-30, 100, -1, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top) + " .. " +
                 std::to_string(c.right) + "," + std::to_string(c.bottom));
    clearGraphicsScreen();
    drawRectangle(c.left, c.top, c.right, c.bottom);
    std::set<Pixel> outline;
    for (int y = 0; y < screenHeight; ++y)
      for (int x = 0; x < screenWidth; ++x) {
        const bool across = x >= c.left && x <= c.right && (y == c.top || y == c.bottom);
        const bool down = y >= c.top && y <= c.bottom && (x == c.left || x == c.right);
        if (across || down) outline.insert({x, y});
      }
    EXPECT_EQ(litPixels(), outline);
  }
}

// The pixels of a text drawn with the glyphs at (left, top).
std::set<Pixel> textPixels(const char* text, int left, int top) {
  std::set<Pixel> pixels;
  for (int i = 0; text[i] != 0; ++i) {
    const std::uint8_t* glyph = font8x8Glyph(static_cast<std::uint8_t>(text[i]));
    // The high bit is the leftmost column: column 3 is tested with 0x80 >> 3 = 0x10. Nothing is
    // clipped here.
    for (int row = 0; row < 8; ++row)
      for (int column = 0; column < 8; ++column)
        if (glyph[row] & (0x80 >> column)) pixels.insert({left + 8 * i + column, top + row});
  }
  return pixels;
}

// A put-off drawing runs once, with the settings it was put off with: in XOR
// mode a second run would wipe it out.
TEST_F(GraphicsDrawing, APutOffXorDrawingIsWrittenOnceWithItsSettings) {
  setWriteMode(xorWrite);
  putOffDrawing(0, [] { drawLine(0, 5, 9, 5); });
  setWriteMode(copyWrite);
  // A second run would give 14 ^ 14 = 0 and an empty set. The put-off drawing must not leave its
  // XOR mode behind either.
  EXPECT_EQ(litPixels(), block(0, 5, 9, 5));
  EXPECT_EQ(writeMode(), copyWrite);
}

TEST_F(GraphicsDrawing, TextJustificationPlacesTheCells) {
  struct Case {
    // The text's expected top left pixel. Centred text starts at 300 - 24 / 2 = 288,
    // right-justified text at 300 - 24 = 276; a cell is 8 high, so bottom gives 200 - 8 = 192 and
    // middle 200 - 4 = 196.
    int horizontal, vertical, left, top;
  };
  // "Hz." at (300, 200): three characters, 24 pixels wide.
  std::vector<Case> cases = {
      {leftText, bottomText, 300, 192}, {leftText, topText, 300, 200},
      {centreText, topText, 288, 200},  {rightText, topText, 276, 200},
      {leftText, middleText, 300, 196}, {rightText, bottomText, 276, 192},
  };
  for (const Case& c : cases) {
    clearGraphicsScreen();
    setTextJustify(c.horizontal, c.vertical);
    drawText(300, 200, "Hz.");
    EXPECT_EQ(litPixels(), textPixels("Hz.", c.left, c.top)) << c.horizontal << "/" << c.vertical;
  }
}

TEST_F(GraphicsDrawing, TextFollowsTheViewportAndLeavesTheBackground) {
  setDrawColor(7);
  setLineStyle(solidPattern, thickLine);
  // Thick lines on rows 1, 4, 7 and 10 together fill rows 0 to 11 with color 7.
  for (int y = 1; y < 12; y += 3) drawLine(0, y, 100, y);
  setDrawColor(0);
  setViewport(10, 2, 30, 40, true);
  setTextJustify(leftText, topText);
  drawText(0, 0, "MMMM");
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x <= 100; ++x) {
      // Four glyphs from column 10 reach column 41, but the viewport ends at 30, inside the third.
      bool inGlyph = textPixels("MMMM", 10, 2).count({x, y}) > 0 && x <= 30;
      EXPECT_EQ(pixelAt(x, y), inGlyph ? 0 : 7) << x << "," << y;
    }
  }
}

TEST(GraphicsState, StartsClearedAndReportsWhatTheDriverCannotDo) {
  ASSERT_EQ(registerGraphicsDriver(vgaGraphicsDriver), 0);
  ASSERT_EQ(initGraphicsMode(), 0);
  setDrawColor(3);
  drawLine(0, 0, 639, 479);
  ASSERT_EQ(initGraphicsMode(), 0);
  for (int i = 0; i < screenWidth * screenHeight; ++i) ASSERT_EQ(framebufferPixels()[i], 0);
  EXPECT_TRUE(graphicsActive());
  EXPECT_TRUE(graphicsModeIsVga640x480());

  // A damaged driver is refused, and the one registered before stays.
  const int refused = registerGraphicsDriver({GraphicsAdapter::ega, false});
  EXPECT_NE(refused, 0);
  EXPECT_STRNE(graphicsErrorText(refused), graphicsErrorText(0));
  ASSERT_EQ(initGraphicsMode(), 0);
  EXPECT_TRUE(graphicsModeIsVga640x480());
  // A driver for hardware the PC does not have finds none.
  EXPECT_EQ(registerGraphicsDriver({GraphicsAdapter::hercules, true}), 0);
  EXPECT_NE(initGraphicsMode(), 0);
  // The EGA driver starts, in a mode that is not VGA's 640 x 480.
  EXPECT_EQ(registerGraphicsDriver({GraphicsAdapter::ega, true}), 0);
  EXPECT_EQ(initGraphicsMode(), 0);
  EXPECT_FALSE(graphicsModeIsVga640x480());
  // The EGA driver is replaced before the test ends, as the tests below open the mode without
  // registering a driver.
  EXPECT_EQ(registerGraphicsDriver(vgaGraphicsDriver), 0);
  closeGraphicsMode();
  EXPECT_FALSE(graphicsActive());
}

// A program that opens the mode again draws as on the first opening, whatever
// the one before left set.
TEST(GraphicsState, OpeningTheModeAgainDrawsWithTheStartingSettings) {
  ASSERT_EQ(initGraphicsMode(), 0);
  setDrawColor(3);
  setLineStyle(dottedPattern, thickLine);
  setWriteMode(xorWrite);
  setViewport(100, 100, 200, 200, true);
  setTextJustify(rightText, bottomText);
  ASSERT_EQ(initGraphicsMode(), 0);
  // Any old setting would show: the pattern as gaps, the thickness on rows 9 and 11, the viewport
  // as a shift by 100, the justification as a letter left of the screen.
  drawLine(0, 10, 15, 10);
  drawLine(0, 10, 15, 10);  // copy mode: the second pass leaves the line
  drawText(0, 20, "W");     // its top left at the point
  const std::uint8_t* glyph = font8x8Glyph('W');
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool line = y == 10 && x <= 15;
      // The row test comes before the glyph access and keeps y - 20 within 0 to 7.
      const bool letter = x < 8 && y >= 20 && y < 28 && (glyph[y - 20] & (0x80 >> x));
      EXPECT_EQ(pixelAt(x, y), line || letter ? 15 : 0) << x << "," << y;
    }
  closeGraphicsMode();
}

TEST(GraphicsState, VersionCountsOnlyChangesOfTheFramebuffer) {
  ASSERT_EQ(initGraphicsMode(), 0);
  std::uint32_t start = framebufferVersion();
  setDrawColor(5);
  setLineStyle(dottedPattern, thickLine);
  setViewport(10, 10, 20, 20, true);
  EXPECT_EQ(framebufferVersion(), start);
  drawLine(100, 100, 200, 100);  // wholly clipped
  EXPECT_EQ(framebufferVersion(), start);
  drawText(2, 2, "  ");  // blanks write no pixel
  EXPECT_EQ(framebufferVersion(), start);
  drawLine(0, 0, 5, 0);
  EXPECT_NE(framebufferVersion(), start);
  closeGraphicsMode();
}

// Colors are 0xRRGGBB. Entry 14 is 0xAAAA00 brightened by 0x555555, which gives 0xFFFF55; entry 6
// is 0xAA5500, with half the green.
TEST(Palette, IsTheStandardSixteenColours) {
  EXPECT_EQ(paletteColor(0), 0x000000u);
  EXPECT_EQ(paletteColor(2), 0x00AA00u);
  EXPECT_EQ(paletteColor(6), 0xAA5500u);
  EXPECT_EQ(paletteColor(7), 0xAAAAAAu);
  EXPECT_EQ(paletteColor(8), 0x555555u);
  EXPECT_EQ(paletteColor(14), 0xFFFF55u);
  EXPECT_EQ(paletteColor(15), 0xFFFFFFu);
}

}  // namespace
