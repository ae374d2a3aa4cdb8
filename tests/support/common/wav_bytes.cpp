/*
 * Builds WAV files in memory: one template appends the header fields and the samples in file
 * order, and the two public functions pick the sample type with its matching format tag.
 */
#include "tests/support/common/wav_bytes.h"

#include <cstring>

namespace {

// The type of value decides how many bytes are written, hence the exact casts at the calls.
template <typename T>
void append(std::string& bytes, T value) {
  char raw[sizeof value];
  std::memcpy(raw, &value, sizeof value);  // the machine is little-endian, as WAV
  bytes.append(raw, sizeof raw);
}

template <typename Sample>
std::string wav(std::uint16_t tag, std::uint32_t rate, std::uint16_t channels,
                const std::vector<Sample>& samples) {
  const std::uint16_t bits = 8 * sizeof(Sample);
  const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * sizeof(Sample));
  std::string bytes = "RIFF";
  // Counts what follows the first 8 bytes: 4 for WAVE, 24 for the fmt chunk, 8 for the data
  // header. Four 16-bit samples give 44 in a file of 52 bytes.
  append(bytes, std::uint32_t{36 + dataSize});
  bytes += "WAVEfmt ";
  append(bytes, std::uint32_t{16});
  append(bytes, tag);
  append(bytes, channels);
  append(bytes, rate);
  append(bytes, static_cast<std::uint32_t>(rate * channels * (bits / 8)));
  append(bytes, static_cast<std::uint16_t>(channels * (bits / 8)));
  append(bytes, bits);
  bytes += "data";
  append(bytes, dataSize);
  for (Sample s : samples) append(bytes, s);
  return bytes;
}

}  // namespace

std::string wavBytes(std::uint32_t rate, std::uint16_t channels,
                     const std::vector<std::int16_t>& samples) {
  return wav<std::int16_t>(1, rate, channels, samples);
}

std::string floatWavBytes(std::uint32_t rate, std::uint16_t channels,
                          const std::vector<float>& samples) {
  return wav<float>(3, rate, channels, samples);
}
