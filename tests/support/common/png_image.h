#pragma once
// Reads a PNG file back for tests: snapshots of the screen.
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
};

// False when the file is missing or not a PNG libpng can decode.
bool readPngImage(const std::string& path, PngImage& image);
