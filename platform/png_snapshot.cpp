#include "platform/png_snapshot.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

#include "platform/replace_file.h"

namespace {

constexpr int paletteSize = 16;

// libpng reports errors by longjmp; everything that needs freeing lives
// outside this function. The picture goes out as 4-bit palette indices,
// unfiltered and quickly compressed: a sixth of the bytes of RGB, and a
// snapshot costs about a millisecond instead of a dozen.
bool writeRows(std::FILE* file, const std::vector<png_bytep>& rows, int width, int height,
               const std::vector<png_color>& colors) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePngSnapshot(const std::string& path, const std::uint8_t* pixels, int width, int height,
                      std::uint32_t (*palette)(int)) {
  std::vector<png_color> colors(paletteSize);
  for (int i = 0; i < paletteSize; ++i) {
    std::uint32_t color = palette(i);
    colors[i] = {static_cast<png_byte>(color >> 16), static_cast<png_byte>(color >> 8),
                 static_cast<png_byte>(color)};
  }
  // Two pixels a byte, the left one in the high nibble.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) + 1) / 2;
  std::vector<png_byte> packed(rowBytes * height, 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width;
    png_byte* out = &packed[y * rowBytes];
    for (int x = 0; x + 1 < width; x += 2)
      out[x / 2] = static_cast<png_byte>((row[x] & 0x0F) << 4 | (row[x + 1] & 0x0F));
    if (width % 2 != 0) out[width / 2] = static_cast<png_byte>((row[width - 1] & 0x0F) << 4);
  }
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = &packed[y * rowBytes];

  return replaceFileThrough(
      path, [&](std::FILE* file) { return writeRows(file, rows, width, height, colors); });
}
