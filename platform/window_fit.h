#pragma once
// Where the monitor's 4:3 picture goes in a window of any size: as large as
// fits with its aspect kept, centred, with bars on the two sides left over;
// and the window size to open with.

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

// A scale asked for, lowered to the largest whose window fits the usable
// area when its own would not.
double fittingScale(double scale, int usableWidth, int usableHeight);

// The screen's usable area (without panels), the frame a window manager
// puts round a window, and where the window's inside goes.
struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
};
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const WindowFrame&) const = default;
};
struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  double scale = 1;
  bool operator==(const WindowPlace&) const = default;
};

// The window with its frame inside the usable area, centred, never above
// its top: at the scale asked (0: none asked, the start scale), lowered to
// fit.
WindowPlace placeWindow(double asked, const ScreenArea& usable, const WindowFrame& frame);

// The window's size at a scale.
int scaledWidth(double scale);
int scaledHeight(double scale);

// Reads a KOR_SCALE value: true and scale set for a number from
// minimumScale to maximumScale.
constexpr double minimumScale = 0.25;
constexpr double maximumScale = 8;
bool parseScale(const char* text, double& scale);
