#pragma once
// What a window should show for a picture of the monitor: the picture
// scaled sharply into the 4:3 rectangle that fits the window, black bars on
// the sides left over. Compared with an X screenshot of the window.
#include <string>

#include "tests/support/common/png_image.h"

// "" when window shows picture as the display places and scales it;
// otherwise how many pixels differ and the first of them. Only the source
// rows top..bottom are compared (bottom -1: to the last), with the bars.
std::string windowPictureFaults(const PngImage& window, const PngImage& picture, int top = 0,
                                int bottom = -1);
