/*
 * Checks the arithmetic that fits a 640x480 picture into a window and the window onto a screen,
 * using tables of sizes and expected results without opening a window. The picture keeps its 4:3
 * shape throughout. The rectangle from fitPicture is also what picturePoint needs to turn window
 * points back into picture points, so a change in its rounding shows up in both tests.
 */
#include "platform/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, PlacesThePictureInsideAnySurfaceWithItsAspect) {
  struct Case {
    int width, height;
    PictureFit fit;
  };
  // The tighter side sets the size, the other is rounded down, and the spare space is halved. For
  // 900 x 500 the height decides: 500 * 4 / 3 gives 666, and (900 - 666) / 2 leaves a bar of 117.
  // A 1 x 1 surface rounds to a height of 0.
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},     // exactly one
      {1280, 960, {0, 0, 1280, 960}},   // exactly two
      {1000, 800, {0, 25, 1000, 750}},  // the width decides: bars above and below
      {1000, 600, {100, 0, 800, 600}},  // the height decides: bars left and right
      {900, 500, {117, 0, 666, 500}},
      {500, 375, {0, 0, 500, 375}},      // the aspect exactly, below one
      {1366, 768, {171, 0, 1024, 768}},  // a laptop's full screen
      {1920, 1080, {240, 0, 1440, 1080}},
      {2000, 1500, {0, 0, 2000, 1500}},
      {337, 223, {20, 0, 297, 223}},
      {600, 800, {0, 175, 600, 450}},
      {639, 480, {0, 0, 639, 479}},
      {1, 1, {0, 0, 1, 0}},
      {0, 0, {0, 0, 0, 0}},
      {-5, 10, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PictureFit fit = fitPicture(c.width, c.height);
    EXPECT_EQ(fit, c.fit) << c.width << "x" << c.height << ": " << fit.x << "," << fit.y << " "
                          << fit.width << "x" << fit.height;
    // A negative surface gives an empty fit at 0, so the bound is 0 there and not the negative
    // size.
    EXPECT_LE(fit.x + fit.width, std::max(c.width, 0));
    EXPECT_LE(fit.y + fit.height, std::max(c.height, 0));
  }
}

TEST(WindowFit, OpensAtTheLargestScaleTheScreenHasRoomFor) {
  struct Case {
    int width, height;
    double scale;
  };
  // From one up the scale is a whole number: 1920 x 1050 has room for 3 across but only 2.19 down,
  // so it gets 2. Below one it may be a fraction, 480 / 640 = 0.75, but no less than 0.25.
  const Case cases[] = {
      {1366, 768, 1},  {1366, 740, 1},   {1920, 1050, 2},  {2560, 1440, 3},
      {3840, 2100, 4}, {480, 360, 0.75}, {100, 100, 0.25},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(startScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(WindowFit, LowersAScaleWhoseWindowWouldNotFitTheScreen) {
  struct Case {
    double scale;
    int width, height;
    double fitting;
  };
  // The result is the smallest of the asked scale, width / 640 and height / 480, not rounded to a
  // whole number. For 3 on 1366 x 768 these are 3, 2.13 and 1.6.
  const Case cases[] = {
      {3, 1366, 768, 1.6},     // 1920 x 1440 lowered to 1024 x 768
      {1.5, 1920, 1080, 1.5},  // 960 x 720 fits
      {2, 1280, 960, 2},       // exactly
      {2, 1279, 960, 1279.0 / 640},
      {8, 800, 600, 1.25},
      {0.5, 100, 100, 0.25},  // never below the least scale
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(fittingScale(c.scale, c.width, c.height), c.fitting)
        << c.scale << " on " << c.width << "x" << c.height;
  EXPECT_EQ(scaledWidth(1.6), 1024);
  EXPECT_EQ(scaledHeight(1.6), 768);
}

// The window and its frame inside the usable area, the inside centred.
TEST(WindowFit, PlacesTheWindowWithItsFrameInsideTheUsableArea) {
  struct Case {
    double asked;
    ScreenArea usable;
    WindowFrame frame;
    WindowPlace place;
  };
  // An asked scale of 0 gives the largest whole scale that fits. In the panel case the frame
  // leaves 1916 x 1022, so the scale is 2; the spare 62 rows are halved, and y is 32 + 24 + 31 =
  // 87.
  const Case cases[] = {
      // openbox's frame on a laptop screen: 1364 x 743 inside it.
      {3, {0, 0, 1366, 768}, {20, 1, 5, 1}, {188, 20, 990, 743, 742.0 / 480}},
      {3, {0, 0, 1366, 768}, {}, {171, 0, 1024, 768, 1.6}},
      // A panel at the top: the usable area starts below it.
      {0, {0, 32, 1920, 1048}, {24, 2, 2, 2}, {320, 87, 1280, 960, 2}},
      {0, {0, 0, 1366, 768}, {20, 1, 5, 1}, {363, 151, 640, 480, 1}},
      {1, {100, 50, 660, 500}, {20, 10, 0, 10}, {110, 70, 640, 480, 1}},
  };
  for (const Case& c : cases) {
    const WindowPlace p = placeWindow(c.asked, c.usable, c.frame);
    EXPECT_EQ(p.x, c.place.x) << c.asked << " " << c.usable.width;
    EXPECT_EQ(p.y, c.place.y) << c.asked << " " << c.usable.width;
    EXPECT_EQ(p.width, c.place.width) << c.asked << " " << c.usable.width;
    EXPECT_EQ(p.height, c.place.height) << c.asked << " " << c.usable.width;
    // The tolerance is just under 1 / 480, the change in scale that one row of height makes.
    EXPECT_NEAR(p.scale, c.place.scale, 0.002) << c.asked << " " << c.usable.width;
    // The place is that of the window's inside, so the frame is added on each side before
    // comparing with the usable area.
    EXPECT_GE(p.x - c.frame.left, c.usable.x);
    EXPECT_GE(p.y - c.frame.top, c.usable.y);
    EXPECT_LE(p.x + p.width + c.frame.right, c.usable.x + c.usable.width);
    EXPECT_LE(p.y + p.height + c.frame.bottom, c.usable.y + c.usable.height);
  }
}

TEST(WindowFit, ReadsAScaleFromTheEnvironmentsText) {
  const std::pair<const char*, double> good[] = {
      {"1", 1}, {"2", 2}, {"1.5", 1.5}, {"0.25", 0.25}, {"8", 8}};
  for (const auto& [text, expected] : good) {
    double scale = 0;
    EXPECT_TRUE(parseScale(text, scale)) << text;
    EXPECT_DOUBLE_EQ(scale, expected) << text;
  }
  // 0.2 and 9 lie just outside the accepted 0.25 to 8, and "2x" shows that the whole text must be
  // a number.
  for (const char* text : {"", "0", "0.2", "9", "two", "2x", "nan", "inf", "-1"}) {
    // A value no text here asks for, to show that a refused text leaves the caller's scale as it
    // was.
    double scale = 7;
    EXPECT_FALSE(parseScale(text, scale)) << text;
    EXPECT_DOUBLE_EQ(scale, 7) << text;
  }
  double scale = 0;
  // getenv gives a null pointer for a variable that is not set.
  EXPECT_FALSE(parseScale(nullptr, scale));
}

}  // namespace

namespace {

// The window's points map back to the picture's 640x480 through the same
// fit: the bars map to nothing.
TEST(WindowFit, WindowPointsMapToPicturePoints) {
  struct Case {
    int width, height, x, y;
    bool inside;
    int pictureX, pictureY;
  };
  // The bar is taken off, then the point is scaled and rounded down: in 1000 x 800, y = 400 gives
  // (400 - 25) * 480 / 750 = 240. The far edge is outside: with 297 columns from 20, 316 is the
  // last one inside. A shrunk picture skips some pixels, so that column gives 637, not 639.
  const Case cases[] = {
      {640, 480, 0, 0, true, 0, 0},
      {640, 480, 639, 479, true, 639, 479},
      {1280, 960, 1279, 959, true, 639, 479},
      {1280, 960, 201, 101, true, 100, 50},
      // 1000 x 750 at (0, 25): bars above and below.
      {1000, 800, 0, 24, false, 0, 0},
      {1000, 800, 0, 25, true, 0, 0},
      {1000, 800, 500, 400, true, 320, 240},
      {1000, 800, 999, 774, true, 639, 479},
      {1000, 800, 0, 775, false, 0, 0},
      // 297 x 223 at (20, 0): bars beside.
      {337, 223, 20, 0, true, 0, 0},
      {337, 223, 316, 222, true, 637, 477},
      {337, 223, 317, 100, false, 0, 0},
      {337, 223, 19, 100, false, 0, 0},
      {0, 0, 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    const bool inside = picturePoint(fitPicture(c.width, c.height), c.x, c.y, x, y);
    EXPECT_EQ(inside, c.inside) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    // The zeros in the rows for outside points are only fillers, so coordinates are compared only
    // when both sides say inside.
    if (!inside || !c.inside) continue;
    EXPECT_EQ(x, c.pictureX) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    EXPECT_EQ(y, c.pictureY) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
  }
}

}  // namespace
