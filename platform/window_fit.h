#pragma once
// Where the 640 x 480 picture goes in a window of any size: the largest
// whole multiple that fits, otherwise the largest size of the same aspect,
// centred, with bars around it; and the window size to open with.

// The picture's rectangle inside a surface.
struct PictureFit {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureFit&) const = default;
};

// The rectangle for a surface of width x height pixels (never outside it).
PictureFit fitPicture(int surfaceWidth, int surfaceHeight);

// The picture point (0..639, 0..479) that the surface point (x, y) shows
// when the picture lies at fit; false for a point on the bars.
bool picturePoint(const PictureFit& fit, int x, int y, int& pictureX, int& pictureY);

// The scale a window opens at on a usable screen area: the largest whole
// multiple that fits, or the largest fraction when not even one does.
double startScale(int usableWidth, int usableHeight);

// Reads a KOR_SCALE value: true and scale set for a number from
// minimumScale to maximumScale.
constexpr double minimumScale = 0.25;
constexpr double maximumScale = 8;
bool parseScale(const char* text, double& scale);
