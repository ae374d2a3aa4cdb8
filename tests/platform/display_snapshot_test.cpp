/*
 * Writes snapshots as PNG files and decodes them again, to check that palette indices come back as
 * the right RGB colours. The pixels go in one byte each, row by row, either from the graphics
 * framebuffer or from a small array, and paletteColor turns each index into 0xRRGGBB. The
 * framebuffer is saved before graphics mode is closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/graphics.h"
#include "platform/png_snapshot.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/common/png_image.h"
#include "tests/support/common/work_folder.h"

namespace {

namespace fs = std::filesystem;

class PngSnapshot : public ::testing::Test {
 protected:
  WorkFolder scratch;
  const fs::path folder = scratch.path();
};

TEST_F(PngSnapshot, DecodesToThePaletteColoursOfTheScreen) {
  ASSERT_EQ(initGraphicsMode(), 0);
  setDrawColor(14);
  drawLine(0, 0, 639, 0);
  setDrawColor(2);
  // Starts at row 1 so that the corner (639, 0) keeps colour 14 from the line before.
  drawLine(639, 1, 639, 479);
  setDrawColor(7);
  // A line from a point to itself sets that one pixel; its neighbour at 101 must stay black.
  drawLine(100, 200, 100, 200);
  std::string path = (folder / "screen.png").string();
  ASSERT_TRUE(writePngSnapshot(path, framebufferPixels(), screenWidth, screenHeight, paletteColor));
  closeGraphicsMode();

  PngImage image;
  ASSERT_TRUE(readPngImage(path, image));
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  EXPECT_EQ(image.at(0, 0), 0xFFFF55u);
  EXPECT_EQ(image.at(639, 0), 0xFFFF55u);
  EXPECT_EQ(image.at(639, 479), 0x00AA00u);
  EXPECT_EQ(image.at(100, 200), 0xAAAAAAu);
  EXPECT_EQ(image.at(101, 200), 0x000000u);
  // The picture is the only file left behind, with no partial or temporary one beside it.
  EXPECT_EQ(folderNames(folder), std::vector<std::string>{"screen.png"});
}

TEST_F(PngSnapshot, ReplacesAnOlderFileAndFailsCleanlyWhereItCannotWrite) {
  std::vector<std::uint8_t> pixels(4 * 3, 15);
  std::string path = (folder / "small.png").string();
  {
    std::FILE* old = std::fopen(path.c_str(), "wb");
    std::fputs("not a picture", old);
    std::fclose(old);
  }
  ASSERT_TRUE(writePngSnapshot(path, pixels.data(), 4, 3, paletteColor));
  PngImage image;
  ASSERT_TRUE(readPngImage(path, image));
  EXPECT_EQ(image.width, 4);
  // The last pixel of the last row, so the older file's content was replaced by a whole picture.
  EXPECT_EQ(image.at(3, 2), 0xFFFFFFu);

  // A missing folder makes the call return false.
  EXPECT_FALSE(writePngSnapshot((folder / "no-such-folder" / "x.png").string(), pixels.data(), 4, 3,
                                paletteColor));
}

TEST_F(PngSnapshot, EveryColourAtEveryColumnParityAndAnOddWidthComeBack) {
  // Two pixels share a byte of the file: each of the 16 colours left and
  // right in it, and a last column alone in its byte.
  constexpr int width = 33, height = 3;
  std::vector<std::uint8_t> pixels(width * height);
  // Adding y shifts the colours by one column per row: colour 1 is at column 1 in row 0 and at
  // column 0 in row 1, so it falls in both halves of a byte.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[y * width + x] = static_cast<std::uint8_t>((x + y) % 16);
  std::string path = (folder / "colours.png").string();
  ASSERT_TRUE(writePngSnapshot(path, pixels.data(), width, height, paletteColor));
  PngImage image;
  ASSERT_TRUE(readPngImage(path, image));
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(image.at(x, y), paletteColor((x + y) % 16)) << x << "," << y;
}

}  // namespace
