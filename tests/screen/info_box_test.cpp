/*
 * Checks the info box in three stages: the stored lines restore to text that fits between the
 * frame and the separators, drawHiddenLine draws a line restored by the same rule, and showInfoBox
 * shows the whole box and then gives the screen back. A test that shows the box must script a key
 * first, because the box waits for one. Its look is read from a picture saved during that wait,
 * since the plot has replaced the box once the call returns.
 */
#include "analyser/screen/info_box.h"

#include <gtest/gtest.h>

#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/screen/main_screen.h"
#include "analyser/screen_layout.h"
#include "analyser/spectrum_data.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "tests/support/analyser/screen_setup.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/screen_text.h"

namespace {

// The rule of the stored lines, applied independently of the drawing code.
std::string restored(const HiddenLine& line) {
  std::string text;
  for (int i = 0; line.stored[i] != 0; ++i)
    text += static_cast<char>((line.stored[i] + i + line.offset) % 256);
  return text;
}

TEST(InfoBoxLines, RestoreToPrintableTextInsideTheBox) {
  for (const HiddenLine& line : infoBoxLines) {
    std::string text = restored(line);
    ASSERT_GE(text.size(), 10u);
    for (char c : text) EXPECT_TRUE(c >= 32 && c <= 126) << text;
    // Hidden: the stored bytes are not the text.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.stored)).find("KORVAN"),
              std::string::npos);
    int width = 8 * static_cast<int>(text.size());
    // For a centred line x is the middle of the text, otherwise its left edge; a character is
    // eight pixels wide.
    int left = line.horizontal == centreText ? line.x - width / 2 : line.x;
    EXPECT_GE(left, 127) << text;
    EXPECT_LE(left + width - 1, 465) << text;
    // Between the frame and the separators, whose rows are 150 and 225.
    bool title = line.y < 150;
    // A line fills the rows y - 8 to y - 1. The title has to start below row 122, while the others
    // have to lie wholly between the two separators.
    EXPECT_TRUE(title ? line.y - 8 > 122 : line.y - 8 > 150 && line.y - 1 < 225) << text;
  }
  EXPECT_EQ(infoBoxLines[0].horizontal, centreText);
}

TEST(DrawHiddenLine, RestoresWithTheOffsetModulo256) {
  ASSERT_EQ(initGraphicsMode(), 0);
  // "Hz 1k" stored with offset 200: byte = (char - i - 200) mod 256.
  const char* plain = "Hz 1k";
  unsigned char stored[6] = {};
  // For the z, i is 1: 122 - 1 - 200 = -79, stored as 177. Drawing gives 177 + 1 + 200 = 378, and
  // less 256 that is 122 again. The sixth byte stays 0 and ends the line.
  for (int i = 0; i < 5; ++i) stored[i] = static_cast<unsigned char>((plain[i] - i - 200) & 0xFF);
  setDrawColor(traceColor);
  setTextJustify(leftText, topText);
  drawHiddenLine(stored, 200, 40, 50);
  EXPECT_EQ(screenTextAt(40, 50, 6, traceColor), "Hz 1k");
  closeGraphicsMode();
}

class InfoBox : public ::testing::Test {
 protected:
  void SetUp() override {
    useKeyScript("");
    ASSERT_EQ(initGraphicsMode(), 0);
    resetScreenSetup();
  }
  void TearDown() override {
    closeGraphicsMode();
    useKeyScript("");
  }
  WorkFolder folder;
};

TEST_F(InfoBox, ShowsTheBoxUntilAKeyThenRedrawsThePlot) {
  std::string shot = (folder.path() / "box.png").string();
  // The picture is taken before the x is delivered, so it shows the box still open.
  ASSERT_EQ(useKeyScript("{SNAP:" + shot + "}x"), "");
  showInfoBox([] { drawMainScreen(); });
  // While it waited: frame, inside, separators, lines and the closing line.
  PngImage image;
  ASSERT_TRUE(readPngImage(shot, image));
  auto colorAt = [&image](int x, int y) {
    // A colour outside the palette gives -1, which matches none of the expected colours and so
    // fails the check.
    for (int c = 0; c < 16; ++c)
      if (paletteColor(c) == image.at(x, y)) return c;
    return -1;
  };
  for (int x = 125; x <= 467; ++x) {
    EXPECT_EQ(colorAt(x, 119), accentColor) << x;
    EXPECT_EQ(colorAt(x, 262), accentColor) << x;
  }
  for (int y = 120; y <= 261; ++y) {
    EXPECT_EQ(colorAt(124, y), accentColor) << y;
    EXPECT_EQ(colorAt(468, y), accentColor) << y;
  }
  EXPECT_EQ(colorAt(127, 122), panelColor);
  EXPECT_EQ(colorAt(465, 259), panelColor);
  for (int x = 127; x <= 465; ++x) {
    EXPECT_EQ(colorAt(x, 150), labelColor) << x;
    EXPECT_EQ(colorAt(x, 225), labelColor) << x;
  }
  for (const HiddenLine& line : infoBoxLines) {
    std::string text = restored(line);
    int n = static_cast<int>(text.size());
    int left = line.horizontal == centreText ? line.x - 4 * n : line.x;
    EXPECT_EQ(pictureTextAt(colorAt, left, line.y - 8, n, labelColor), text);
  }
  EXPECT_EQ(pictureTextAt(colorAt, 135, 237, 32, labelColor), "       Press any key to continue");

  // Closed: the plot is redrawn and the command line shows the main prompt.
  EXPECT_EQ(pixelAt(127, 122), plotColor);
  EXPECT_EQ(pixelAt(465, 150), plotColor);
  EXPECT_EQ(screenTextAt(80, 471, 69, accentColor), mainPrompt);
  EXPECT_EQ(drawColor(), labelColor);
  EXPECT_EQ(lineThickness(), thinLine);
  EXPECT_EQ(linePattern(), solidPattern);
}

TEST_F(InfoBox, AnExtendedKeyClosesItWhole) {
  // An extended key arrives as more than one byte. If the box took just the first, the rest would
  // be read below in place of the y.
  ASSERT_EQ(useKeyScript("{F1}y"), "");
  showInfoBox([] { drawMainScreen(); });
  ASSERT_TRUE(keyWaiting());
  EXPECT_EQ(readKeyByte(), 'y');
}

}  // namespace
