#pragma once
// Writes a picture of colour indices as a PNG file with their palette.
#include <cstdint>
#include <string>

// pixels: width * height indices, row by row; palette maps an index (0..15)
// to 0xRRGGBB. The file is written beside the target and renamed over it.
// Returns false when it could not be written.
bool writePngSnapshot(const std::string& path, const std::uint8_t* pixels, int width, int height,
                      std::uint32_t (*palette)(int));
