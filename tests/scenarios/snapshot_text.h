#pragma once
// Reading KORVAN's fields back from a screen snapshot.
#include <cstdio>
#include <string>

#include "platform/font8x8.h"
#include "platform/graphics.h"
#include "tests/support/common/png_image.h"
#include "tests/support/platform/screen_text.h"

// True when the field of width characters at (x, y) (left/bottom) shows
// exactly text in colour foreground on background, as showField draws it.
inline bool snapshotShowsField(const PngImage& image, int x, int y, int width,
                               const std::string& text, int foreground, int background) {
  for (int row = y - 9; row <= y - 1; ++row) {
    for (int column = x; column <= x + 8 * width && column < image.width; ++column) {
      int expected = background;
      const int index = (column - x) / 8;
      if (row >= y - 8 && index < static_cast<int>(text.size())) {
        const std::uint8_t* glyph = font8x8Glyph(static_cast<std::uint8_t>(text[index]));
        if (glyph[row - (y - 8)] & (0x80 >> ((column - x) % 8))) expected = foreground;
      }
      if (image.at(column, row) != paletteColor(expected)) return false;
    }
  }
  return true;
}

// Fields of the control panel: black on light grey.
inline bool panelShows(const PngImage& image, int x, int y, int width, const std::string& text) {
  return snapshotShowsField(image, x, y, width, text, 0, 7);
}

// The command line: green on black.
inline bool commandLineShows(const PngImage& image, const std::string& text) {
  return snapshotShowsField(image, 80, 479, 69, text, 2, 0);
}

// The text of a control-panel field of the snapshot: its black ink on the
// grey panel, read glyph by glyph.
inline std::string panelText(const PngImage& image, int x, int y, int width) {
  return readScreenText(x, y, width,
                        [&](int px, int py) { return image.at(px, py) == paletteColor(0); });
}

// The readout field "Max: LEVEL dBrel @ HZ Hz ...": the strongest band and
// its level; a level of -999 and 0 Hz when the field holds none.
struct Readout {
  double level = -999;
  double hz = 0;
};
inline Readout readoutOf(const PngImage& image) {
  Readout r;
  if (std::sscanf(panelText(image, 93, 32, 26).c_str(), "Max: %lf dBrel @ %lf Hz", &r.level,
                  &r.hz) != 2)
    r = Readout{};
  return r;
}
