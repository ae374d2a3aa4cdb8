#include "platform/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, PlacesThePictureInsideAnySurfaceWithItsAspect) {
  struct Case {
    int width, height;
    PictureFit fit;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},       // exactly one
      {1280, 960, {0, 0, 1280, 960}},     // exactly two
      {1000, 800, {180, 160, 640, 480}},  // one fits, two does not: bars all round
      {900, 500, {130, 10, 640, 480}},
      {2000, 1500, {40, 30, 1920, 1440}},  // three
      {1366, 768, {363, 144, 640, 480}},
      {337, 223, {20, 0, 297, 223}},   // smaller than one: the height decides
      {600, 800, {0, 175, 600, 450}},  // the width decides
      {639, 480, {0, 0, 639, 479}},
      {1, 1, {0, 0, 1, 0}},
      {0, 0, {0, 0, 0, 0}},
      {-5, 10, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PictureFit fit = fitPicture(c.width, c.height);
    EXPECT_EQ(fit, c.fit) << c.width << "x" << c.height << ": " << fit.x << "," << fit.y << " "
                          << fit.width << "x" << fit.height;
    EXPECT_LE(fit.x + fit.width, std::max(c.width, 0));
    EXPECT_LE(fit.y + fit.height, std::max(c.height, 0));
  }
}

TEST(WindowFit, OpensAtTheLargestScaleTheScreenHasRoomFor) {
  struct Case {
    int width, height;
    double scale;
  };
  const Case cases[] = {
      {1366, 768, 1},  {1366, 740, 1},   {1920, 1050, 2},  {2560, 1440, 3},
      {3840, 2100, 4}, {480, 360, 0.75}, {100, 100, 0.25},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(startScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(WindowFit, ReadsAScaleFromTheEnvironmentsText) {
  const std::pair<const char*, double> good[] = {
      {"1", 1}, {"2", 2}, {"1.5", 1.5}, {"0.25", 0.25}, {"8", 8}};
  for (const auto& [text, expected] : good) {
    double scale = 0;
    EXPECT_TRUE(parseScale(text, scale)) << text;
    EXPECT_DOUBLE_EQ(scale, expected) << text;
  }
  for (const char* text : {"", "0", "0.2", "9", "two", "2x", "nan", "inf", "-1"}) {
    double scale = 7;
    EXPECT_FALSE(parseScale(text, scale)) << text;
    EXPECT_DOUBLE_EQ(scale, 7) << text;
  }
  double scale = 0;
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
  const Case cases[] = {
      {640, 480, 0, 0, true, 0, 0},           {640, 480, 639, 479, true, 639, 479},
      {1280, 960, 1279, 959, true, 639, 479}, {1280, 960, 201, 101, true, 100, 50},
      {1000, 800, 180, 160, true, 0, 0},      {1000, 800, 179, 160, false, 0, 0},
      {1000, 800, 820, 400, false, 0, 0},     {1000, 800, 819, 639, true, 639, 479},
      {337, 223, 20, 0, true, 0, 0},          {337, 223, 316, 222, true, 637, 477},
      {337, 223, 317, 100, false, 0, 0},      {0, 0, 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    const bool inside = picturePoint(fitPicture(c.width, c.height), c.x, c.y, x, y);
    EXPECT_EQ(inside, c.inside) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    if (!inside || !c.inside) continue;
    EXPECT_EQ(x, c.pictureX) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    EXPECT_EQ(y, c.pictureY) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
  }
}

}  // namespace
