/*
 * Draws what the window ought to show, one row at a time, and counts the pixels that differ. The
 * picture is first reduced to palette indices, the form drawScaledRow works from; fitPicture gives
 * the rectangle it fills and the scale taps tell which source rows and columns feed each window
 * pixel. Everything outside that rectangle must be black.
 */
#include "tests/support/platform/window_picture.h"

#include <map>
#include <sstream>
#include <vector>

#include "platform/sharp_scale.h"
#include "platform/window_fit.h"

namespace {

// The picture as colour indices of its own palette (a monitor picture has
// at most 16 colours).
struct IndexedPicture {
  // One palette index for each pixel, in the picture's own order.
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint32_t> palette;
};

IndexedPicture indexed(const PngImage& picture) {
  IndexedPicture out;
  std::map<std::uint32_t, std::uint8_t> indexOf;
  for (std::uint32_t colour : picture.pixels) {
    // Offers the next free index; a colour already met keeps its old one and fresh is false.
    // Colours A B A give pixels 0 1 0 and palette A B. The index is a byte, so it can tell at most
    // 256 colours apart.
    auto [at, fresh] = indexOf.emplace(colour, static_cast<std::uint8_t>(out.palette.size()));
    if (fresh) out.palette.push_back(colour);
    out.pixels.push_back(at->second);
  }
  return out;
}

struct Faults {
  int count = 0;
  std::ostringstream first;
  void add(int x, int y, std::uint32_t seen, std::uint32_t expected) {
    // All faults are counted, but only the first five are described.
    if (count++ < 5)
      first << " (" << std::dec << x << "," << y << ") " << std::hex << seen << " not " << expected;
  }
};

}  // namespace

std::string windowPictureFaults(const PngImage& window, const PngImage& picture, int top,
                                int bottom) {
  if (bottom < 0) bottom = picture.height - 1;
  const PictureFit fit = fitPicture(window.width, window.height);
  const ScaleTaps columns = sharpScaleTaps(fit.width, picture.width);
  const ScaleTaps rows = sharpScaleTaps(fit.height, picture.height);
  const IndexedPicture source = indexed(picture);
  Faults faults;
  std::vector<std::uint32_t> row(fit.width);
  for (int y = 0; y < window.height; ++y) {
    const int pictureY = y - fit.y;
    const bool inPicture = pictureY >= 0 && pictureY < fit.height;
    // A window row can mix two source rows, so it is skipped if either lies outside top..bottom.
    // Rows of the bars above and below are never skipped.
    if (inPicture && (rows.first[pictureY] < top || rows.second[pictureY] > bottom)) continue;
    if (inPicture)
      drawScaledRow(source.pixels.data(), picture.width, source.palette.data(), columns, rows,
                    pictureY, 0, fit.width - 1, row.data());
    for (int x = 0; x < window.width; ++x) {
      const bool inside = inPicture && x >= fit.x && x < fit.x + fit.width;
      // The mask drops the top byte, leaving the 24 colour bits to compare.
      const std::uint32_t expected = inside ? row[x - fit.x] & 0xFFFFFF : 0;
      if (window.at(x, y) != expected) faults.add(x, y, window.at(x, y), expected);
    }
  }
  if (faults.count == 0) return "";
  std::ostringstream text;
  text << faults.count << " pixels differ in the " << window.width << "x" << window.height
       << " window:" << faults.first.str();
  return text.str();
}
