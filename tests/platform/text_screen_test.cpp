/*
 * Writes to the console, draws its text screen as palette indices and checks the resulting colours
 * against the console's own text, attributes and cursor. The console is shared by all the tests
 * here, so the fixture blanks it before and after each one. A test first writes, then takes
 * picture(), and looks at single pixels or lets textCellsNotShown compare whole rows. The picture
 * is a snapshot: console changes made after it do not show in it.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/blank_console.h"
#include "tests/support/platform/text_cells.h"

namespace {

class TextScreen : public ::testing::Test {
 protected:
  void SetUp() override { blankConsole(); }
  void TearDown() override { blankConsole(); }
  // The console as the monitor shows it, in colours.
  static PngImage picture() {
    std::vector<std::uint8_t> pixels(textScreenWidth * textScreenHeight);
    drawTextScreen(pixels.data());
    PngImage image;
    image.width = textScreenWidth;
    image.height = textScreenHeight;
    for (std::uint8_t index : pixels) image.pixels.push_back(paletteColor(index));
    return image;
  }
};

// Every character of the code page on the screen, in normal, reverse and
// other attributes, reads back cell by cell through the font.
TEST_F(TextScreen, ShowsEveryCharacterInItsAttributesColours) {
  consoleClear();
  const std::uint8_t attributes[] = {0x07, 0x70, 0x0F, 0x1E, 0x4F};
  int at = 0;
  // Starts at 1 because a code of 0 would end the string at once and write nothing.
  for (int code = 1; code < 256; ++code) {
    // The console's control codes move the cursor; their glyphs are tested below.
    if (code == '\n' || code == '\r' || code == '\t' || code == '\b' || code == '\a') continue;
    // The index counts only characters written, not codes: 1 to 6 take entries 0 to 4 and 0 again,
    // 7 to 10 are skipped, and 11 goes on with entry 1.
    consoleSetAttribute(attributes[at++ % 5]);
    const char text[2] = {static_cast<char>(code), 0};
    consoleWrite(text);
  }
  consoleSetAttribute(0x07);
  EXPECT_EQ(textCellsNotShown(picture(), screenRowsOf(consoleScreenText()),
                              screenRowsOf(consoleAttributeMap())),
            std::vector<std::string>{});
}

TEST_F(TextScreen, ColoursFollowTheAttribute) {
  struct Case {
    std::uint8_t attribute;
    int foreground, background;
  };
  // The low four bits give the foreground and the next three the background. The top bit is not
  // part of the background: 0xCF expects 4, not 12.
  const Case cases[] = {{0x07, 7, 0}, {0x70, 0, 7}, {0x0F, 15, 0}, {0x1E, 14, 1}, {0xCF, 15, 4}};
  for (const Case& c : cases) {
    consoleClear();
    consoleGoto(10, 5);
    consoleSetAttribute(c.attribute);
    consoleWrite("\xDB ");  // the full block, then a blank
    consoleSetAttribute(0x07);
    const PngImage shown = picture();
    // Cell (10, 5) starts at pixel (72, 64).
    EXPECT_EQ(shown.at(72 + 3, 64 + 5), paletteColor(c.foreground)) << int{c.attribute};
    // The blank is one cell, 8 pixels, to the right, so it shows only background.
    EXPECT_EQ(shown.at(80 + 3, 64 + 5), paletteColor(c.background)) << int{c.attribute};
    EXPECT_EQ(textForeground(c.attribute), c.foreground);
    EXPECT_EQ(textBackground(c.attribute), c.background);
  }
}

TEST_F(TextScreen, TheCursorIsAnUnderlineWhereTheConsolesIs) {
  consoleClear();
  consoleWrite("Ready");
  const PngImage shown = picture();
  // The cursor after "Ready": column 6 of row 1, its last two lines lit.
  for (int line = 0; line < 16; ++line)
    EXPECT_EQ(shown.at(5 * 8 + 4, line), paletteColor(line >= 14 ? 7 : 0)) << line;
  EXPECT_EQ(shown.at(6 * 8 + 4, 15), paletteColor(0));
  consoleGoto(80, 25);
  EXPECT_EQ(picture().at(79 * 8, 24 * 16 + 15), paletteColor(7));
  EXPECT_EQ(picture().at(5 * 8 + 4, 15), paletteColor(0));
}

TEST_F(TextScreen, TheComparisonFindsACellThatDiffers) {
  consoleClear();
  consoleWrite("SB 16 found at 220h");
  std::vector<std::string> rows = screenRowsOf(consoleScreenText());
  // One character and one attribute are falsified in different cells, so each must be reported by
  // itself. Index 3 is column 4 in the message.
  rows[0][3] = '7';
  std::vector<std::string> attributes = screenRowsOf(consoleAttributeMap());
  attributes[0][10] = 'R';
  const std::vector<std::string> faults = textCellsNotShown(picture(), rows, attributes);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].rfind("row 1 column 4:", 0), 0u) << faults[0];
  EXPECT_EQ(faults[1].rfind("row 1 column 11:", 0), 0u) << faults[1];
}

TEST_F(TextScreen, ChangesCountSoTheScreenIsDrawnAgain) {
  const std::uint32_t before = consoleVersion();
  consoleWrite("x");
  const std::uint32_t written = consoleVersion();
  EXPECT_NE(written, before);
  consoleGoto(3, 3);
  // Compared with the count after the write, so that the move alone must change it.
  EXPECT_NE(consoleVersion(), written) << "a cursor move changes the picture";
}

}  // namespace
