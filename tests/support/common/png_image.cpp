/*
 * Decodes a PNG with libpng's simplified interface, which converts any input to 8-bit RGB, and
 * packs each three bytes into one number. The caller's image is changed only after both reading
 * steps succeed.
 */
#include "tests/support/common/png_image.h"

#include <png.h>

#include <cstring>

bool readPngImage(const std::string& path, PngImage& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  // Bytes 255, 128, 0 become 0xFF8000.
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
  return true;
}
