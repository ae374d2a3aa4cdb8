/*
 * Fits the 4:3 picture into a surface, maps surface points back to picture points, and chooses the
 * scale and position of the window. placeWindow takes the frame off the usable area, picks a scale
 * through fittingScale or startScale, and centres the result. Sizes are whole pixels, so divisions
 * round down while scaledWidth and scaledHeight round to nearest.
 */
#include "platform/window_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics.h"

PictureFit fitPicture(int surfaceWidth, int surfaceHeight) {
  PictureFit fit;
  if (surfaceWidth <= 0 || surfaceHeight <= 0) return fit;
  // Compares the aspects by cross-multiplying, which avoids fractions. A 1000 x 600 surface takes
  // the other branch: height 600, width 800, bars of 100 left and right.
  if (surfaceWidth * screenHeight <= surfaceHeight * screenWidth) {
    // Narrower than the picture's aspect: the width decides.
    fit.width = surfaceWidth;
    fit.height = surfaceWidth * screenHeight / screenWidth;
  } else {
    fit.height = surfaceHeight;
    fit.width = surfaceHeight * screenWidth / screenHeight;
  }
  fit.x = (surfaceWidth - fit.width) / 2;
  fit.y = (surfaceHeight - fit.height) / 2;
  return fit;
}

bool picturePoint(const PictureFit& fit, int x, int y, int& pictureX, int& pictureY) {
  // An empty fit holds no point, so this test also keeps the divisions below from dividing by
  // zero.
  if (x < fit.x || y < fit.y || x >= fit.x + fit.width || y >= fit.y + fit.height) return false;
  pictureX = (x - fit.x) * screenWidth / fit.width;
  pictureY = (y - fit.y) * screenHeight / fit.height;
  return true;
}

int scaledWidth(double scale) {
  return static_cast<int>(screenWidth * scale + 0.5);
}

int scaledHeight(double scale) {
  return static_cast<int>(screenHeight * scale + 0.5);
}

namespace {

// The scale of the largest picture a usable area holds.
double largestScale(int usableWidth, int usableHeight) {
  const PictureFit fit = fitPicture(usableWidth, usableHeight);
  // The lower limit wins over fitting: in a very small area the picture is larger than the area.
  return std::max(minimumScale, static_cast<double>(fit.width) / screenWidth);
}

}  // namespace

double startScale(int usableWidth, int usableHeight) {
  // 1920 x 1080 gives min(3, 2) = 2; 600 x 400 gives 0 and falls through to a fraction.
  const int whole = std::min(usableWidth / screenWidth, usableHeight / screenHeight);
  if (whole >= 1) return whole;
  return largestScale(usableWidth, usableHeight);
}

double fittingScale(double scale, int usableWidth, int usableHeight) {
  if (scaledWidth(scale) <= usableWidth && scaledHeight(scale) <= usableHeight) return scale;
  return std::min(scale, largestScale(usableWidth, usableHeight));
}

bool parseScale(const char* text, double& scale) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // Text left over, as in "2x", is refused, and scale keeps its old value on every failure.
  if (*end != '\0' || !std::isfinite(value) || value < minimumScale || value > maximumScale)
    return false;
  scale = value;
  return true;
}

WindowPlace placeWindow(double asked, const ScreenArea& usable, const WindowFrame& frame) {
  const int width = std::max(1, usable.width - frame.left - frame.right);
  const int height = std::max(1, usable.height - frame.top - frame.bottom);
  WindowPlace place;
  place.scale = asked > 0 ? fittingScale(asked, width, height) : startScale(width, height);
  place.width = scaledWidth(place.scale);
  place.height = scaledHeight(place.scale);
  // A picture larger than the area starts at its left and top edge instead of at a negative
  // offset.
  place.x = usable.x + frame.left + std::max(0, (width - place.width) / 2);
  place.y = usable.y + frame.top + std::max(0, (height - place.height) / 2);
  return place;
}
