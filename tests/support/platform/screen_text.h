#pragma once
// Reads text back from the graphics framebuffer by matching the 8x8 glyphs,
// so tests can compare what a routine wrote with the expected string.
#include <cstdint>
#include <functional>
#include <string>

// text without the blanks at its end.
std::string withoutTrailingBlanks(std::string text);

// The characters of length cells starting at (left, top), each cell read as
// the pixels equal to color; '\x01' stands for a cell that matches no glyph.
// Trailing blanks are dropped.
std::string screenTextAt(int left, int top, int length, int color);
// The cells as they are, trailing blanks kept: isInk(x, y) tells whether a
// pixel belongs to the text; a cell that matches no glyph reads unknown.
std::string pictureCellsAt(const std::function<bool(int, int)>& isInk, int left, int top,
                           int length, char unknown);
// The same over any picture: colorAt(x, y) gives the colour index there.
std::string pictureTextAt(const std::function<int(int, int)>& colorAt, int left, int top,
                          int length, int color);

// The text written left/bottom at (x, y) as the graphics text routines place
// it: isInk(x, y) tells whether a pixel belongs to the text; unknown cells
// read '?', trailing blanks are kept.
std::string readScreenText(int x, int y, int characters,
                           const std::function<bool(int, int)>& isInk);
// The same on the framebuffer, with the ink as a colour index.
std::string readScreenText(int x, int y, int characters, int ink);
