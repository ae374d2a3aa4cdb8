/*
 * Copies a picture into the caller's buffer and draws one centred line of text over its top rows;
 * the result points into that buffer, which must therefore outlive it and stay unchanged
 * meanwhile.
 */
#include "platform/notice_banner.h"

#include <algorithm>

#include "platform/font8x16.h"

namespace {

constexpr std::uint8_t bannerBackground = 4;  // red
constexpr std::uint8_t bannerText = 15;       // white

}  // namespace

MonitorPicture pictureWithBanner(const MonitorPicture& picture, const std::string& text,
                                 std::uint64_t version, std::vector<std::uint8_t>& buffer) {
  const int width = picture.width;
  const int rows = std::min(textGlyphHeight, picture.height);
  buffer.assign(picture.pixels, picture.pixels + width * picture.height);
  std::fill(buffer.begin(), buffer.begin() + width * rows, bannerBackground);
  // With glyphs 8 pixels wide, a 640-pixel row holds 80 characters; a text of 20 takes 160 pixels
  // and starts at 240.
  const int columns = std::min<int>(text.size(), width / textGlyphWidth);
  const int left = (width - columns * textGlyphWidth) / 2;
  for (int c = 0; c < columns; ++c) {
    const std::uint8_t* glyph = font8x16Glyph(static_cast<std::uint8_t>(text[c]));
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < textGlyphWidth; ++x)
        if (glyph[y] & (0x80 >> x)) buffer[y * width + left + c * textGlyphWidth + x] = bannerText;
  }
  MonitorPicture shown = picture;
  shown.pixels = buffer.data();
  // The banner's version goes in from bit 40 up, clear of the picture's low bits: picture 5 with
  // banner 1 gives 2^40 + 5.
  shown.version = picture.version ^ (version << 40);
  return shown;
}
