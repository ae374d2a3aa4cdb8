#pragma once
// The bytes of a WAV file with whatever header a test needs, honest or not:
// libsndfile refuses to write the rates and channel counts that the readers
// must refuse.
#include <cstdint>
#include <string>
#include <vector>

// A canonical WAV: format tag 1 (PCM, 16-bit samples) or 3 (32-bit floats),
// the header's rate and channels as given, then the interleaved samples.
std::string wavBytes(std::uint32_t rate, std::uint16_t channels,
                     const std::vector<std::int16_t>& samples);
std::string floatWavBytes(std::uint32_t rate, std::uint16_t channels,
                          const std::vector<float>& samples);
