#pragma once
// A sine as raw 16-bit mono samples at 44100 Hz, the format the live input
// asks a capture device for: what a test's capture device (SDL's disk
// driver, a sound server's player) delivers.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

inline void writeRawTone(const std::string& path, double hz, double peak, double seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 44100));
  for (std::size_t k = 0; k < samples.size(); ++k)
    samples[k] = static_cast<std::int16_t>(
        std::lround(peak * std::sin(2 * std::numbers::pi * hz * k / 44100)));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
}
