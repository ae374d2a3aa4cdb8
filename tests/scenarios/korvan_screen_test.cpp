/*
 * Runs KORVAN once with scripted keys and checks fixed points and texts in two screen snapshots,
 * one taken while the info box waits and one after a key has closed it. Pixels are turned into
 * palette indices first, and the texts are read through the same lookup. The point 124,121 is
 * accent in the first picture and plot colour in the second, which shows that the box was removed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/screen_text.h"

namespace {

constexpr int panel = 7, label = 0, accent = 2, plot = 0;

// Colour index of a snapshot pixel; -1 for a colour outside the palette.
struct Snapshot {
  PngImage image;
  int colorAt(int x, int y) const {
    // If two palette entries had the same colour, the lower index would be returned.
    for (int c = 0; c < 16; ++c)
      if (paletteColor(c) == image.at(x, y)) return c;
    return -1;
  }
  std::string textAt(int left, int top, int length, int color) const {
    return pictureTextAt([this](int x, int y) { return colorAt(x, y); }, left, top, length, color);
  }
};

// Uses EXPECT because ASSERT cannot stand in a function that returns a value; the test therefore
// asserts the picture's size before it looks at pixels.
Snapshot readSnapshot(const WorkFolder& folder, const std::string& name) {
  Snapshot snapshot;
  EXPECT_TRUE(readPngImage((folder.path() / name).string(), snapshot.image)) << name;
  return snapshot;
}

TEST(KorvanScreen, InfoBoxAtStartThenTheMainScreen) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Continous\r\nMaxAverages=20\r\n");
  ProgramResult result =
      runProgramIn(folder, KORVAN_BIN, {},
                   {{"KOR_CARD", "sb16 dsp=4.05 base=220 dma8=1 dma16=5 line=sine:1000:0.3"},
                    {"KOR_KEYS", "{SNAP:a.png}x{SNAP:b.png}en"}});
  EXPECT_EQ(result.exitCode, 0) << result.err;

  Snapshot box = readSnapshot(folder, "a.png");
  ASSERT_EQ(box.image.width, 640);
  ASSERT_EQ(box.image.height, 480);
  EXPECT_EQ(box.textAt(12, 4, 76, label),
            "1/n-OCTAVE REAL-TIME-ANALYZER FOR SOUNDBLASTER(TM)-PRO COMPATIBLE SOUNDCARDS");
  EXPECT_EQ(box.colorAt(124, 121), accent);
  EXPECT_EQ(box.colorAt(468, 260), accent);
  EXPECT_EQ(box.colorAt(300, 150), label);
  EXPECT_EQ(box.textAt(135, 237, 32, label), "       Press any key to continue");
  EXPECT_EQ(box.colorAt(300, 300), panel);  // the plot is not drawn yet
  // CONTROL stands here once the main screen is drawn. Trailing blanks are dropped, so seven blank
  // cells read as an empty string.
  EXPECT_EQ(box.textAt(0, 423, 7, label), "");

  Snapshot screen = readSnapshot(folder, "b.png");
  ASSERT_EQ(screen.image.width, 640);
  ASSERT_EQ(screen.image.height, 480);
  EXPECT_EQ(screen.colorAt(44, 33), accent);
  EXPECT_EQ(screen.colorAt(548, 375), accent);
  EXPECT_EQ(screen.colorAt(124, 121), plot);  // the box is gone
  EXPECT_EQ(screen.colorAt(620, 204), accent);
  EXPECT_EQ(screen.textAt(0, 423, 7, label), "CONTROL");
  EXPECT_EQ(screen.textAt(335, 378, 3, label), "1k0");
  EXPECT_EQ(screen.textAt(45, 24, 4, label), "[dB]");
  EXPECT_EQ(screen.textAt(240, 455, 9, label), " 0 of 20");
  // 44100 / 4096 gives 10.8 Hz, and 4096 / 44100 gives 93 ms for one block.
  EXPECT_EQ(screen.textAt(400, 439, 30, label), "Fsample=44100Hz (10.8Hz/ 93ms)");
  EXPECT_EQ(screen.textAt(400, 455, 30, label), "BlkSize= 4096   Hanning-Window");
  EXPECT_EQ(screen.textAt(80, 471, 69, accent),
            "Select topic by pressing underlined character (info with '?')");
}

}  // namespace
