/*
 * Checks field drawing pixel by pixel on a screen filled beforehand with one colour. After a field
 * is drawn, expectField works out every pixel of its box from the font table and looks just
 * outside it for the old fill. The drawing state that a field leaves to its caller is checked as
 * well.
 */
#include "analyser/text_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "analyser/screen_layout.h"
#include "platform/font8x8.h"
#include "platform/graphics.h"

namespace {

class TextFields : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(initGraphicsMode(), 0);
    // A screen full of colour 5, so every cleared pixel shows.
    setDrawColor(5);
    setLineStyle(solidPattern, thickLine);
    // A thick line covers three rows, so centres at 1, 4, 7 and so on leave no gap: 0 to 2, 3 to
    // 5, 6 to 8.
    for (int y = 1; y < screenHeight; y += 3) drawLine(0, y, screenWidth - 1, y);
    setLineStyle(solidPattern, thinLine);
  }
  void TearDown() override { closeGraphicsMode(); }

  // The field's box: background except where the text's glyphs are.
  static void expectField(int x, int y, int width, const std::string& text, int background,
                          int foreground) {
    // The box has nine rows: the glyphs fill the lower eight, y - 8 to y - 1, and row y - 9 stays
    // background. The column at x + 8 * width, one past the last character cell, is cleared too.
    for (int row = y - 9; row <= y - 1; ++row) {
      for (int column = x; column <= x + 8 * width; ++column) {
        int expected = background;
        int index = (column - x) / 8;
        if (row >= y - 8 && index < static_cast<int>(text.size())) {
          const std::uint8_t* glyph = font8x8Glyph(static_cast<std::uint8_t>(text[index]));
          if (glyph[row - (y - 8)] & (0x80 >> ((column - x) % 8))) expected = foreground;
        }
        ASSERT_EQ(pixelAt(column, row), expected) << column << "," << row;
      }
    }
    // Just outside the box nothing changed.
    EXPECT_EQ(pixelAt(x + 8 * width + 1, y - 5), 5);
    EXPECT_EQ(pixelAt(x - 1, y - 5), 5);
    EXPECT_EQ(pixelAt(x, y), 5);
    EXPECT_EQ(pixelAt(x, y - 10), 5);
  }
};

TEST_F(TextFields, CommandLineAndPanelFieldsTakeTheirColours) {
  showField(80, 479, 69, "Continue with <RETURN>");
  expectField(80, 479, 69, "Continue with <RETURN>", plotColor, accentColor);
  showField(240, 447, 9, "Single");
  expectField(240, 447, 9, "Single", panelColor, labelColor);
  EXPECT_EQ(drawColor(), labelColor);
}

TEST_F(TextFields, ShorterTextLeavesNoRemains) {
  showField(160, 463, 9, "REFERENC");
  showField(160, 463, 9, "AB");
  expectField(160, 463, 9, "AB", panelColor, labelColor);
  showField(160, 463, 9, "");
  expectField(160, 463, 9, "", panelColor, labelColor);
}

TEST_F(TextFields, CallersLineStyleAndPrintAtFollowsTheField) {
  setLineStyle(dottedPattern, thinLine);
  // Right and top justification would put the later printAt elsewhere, so its text lands in the
  // box only if showField has set its own.
  setTextJustify(rightText, topText);
  showField(240, 463, 9, "");
  EXPECT_EQ(linePattern(), dottedPattern);
  EXPECT_EQ(lineThickness(), thinLine);
  // printAt writes in the field's colour and left/bottom justification.
  EXPECT_EQ(printAt(240, 463, "%2d of %2d", 3, 20), 8);
  expectField(240, 463, 9, " 3 of 20", panelColor, labelColor);
}

TEST(PrintAt, KeepsToItsBuffer) {
  ASSERT_EQ(initGraphicsMode(), 0);
  std::string longText(300, 'x');
  // The result counts the characters kept, 139 of the 300.
  EXPECT_EQ(printAt(0, 8, "%s", longText.c_str()), 139);
  EXPECT_EQ(printAt(0, 8, "%s", ""), 0);
  closeGraphicsMode();
}

}  // namespace
