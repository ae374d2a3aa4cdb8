#pragma once
// Reads text back from the screen for tests: the 8 x 8 cells of a text
// written left/bottom at (x, y), matched against the font.
#include <functional>
#include <string>

#include "platform/graphics.h"
#include "tests/support/screen_text.h"

// isInk(x, y) tells whether a pixel belongs to the text; unknown cells read
// '?', trailing blanks are kept.
inline std::string readScreenText(int x, int y, int characters,
                                  const std::function<bool(int, int)>& isInk) {
  return pictureCellsAt(isInk, x, y - 8, characters, '?');
}

// The same on the framebuffer, with the ink as a colour index.
inline std::string readScreenText(int x, int y, int characters, int ink) {
  return readScreenText(x, y, characters, [ink](int px, int py) { return pixelAt(px, py) == ink; });
}
