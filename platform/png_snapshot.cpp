#include "platform/png_snapshot.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/replace_file.h"

namespace {

// libpng reports errors by longjmp; everything that needs freeing lives
// outside this function.
bool writeRows(std::FILE* file, const std::vector<png_bytep>& rows, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePngSnapshot(const std::string& path, const std::uint8_t* pixels, int width, int height,
                      std::uint32_t (*palette)(int)) {
  std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int i = 0; i < width * height; ++i) {
    std::uint32_t color = palette(pixels[i]);
    rgb[3 * i] = static_cast<png_byte>(color >> 16);
    rgb[3 * i + 1] = static_cast<png_byte>(color >> 8);
    rgb[3 * i + 2] = static_cast<png_byte>(color);
  }
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = &rgb[static_cast<std::size_t>(y) * width * 3];

  return replaceFileThrough(path, path + ".tmp",
                            [&](std::FILE* file) { return writeRows(file, rows, width, height); });
}
