// A sound file on a jack: libsndfile reads the fuzzer's bytes through its
// virtual I/O, the source takes or refuses the header, and a block is
// taken at the file's own rate or, for one input in four (by its length:
// setting up a rate conversion costs more than reading a short file),
// converted to a card rate, and converted to samples as the card would.
#include <sndfile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "emulator/converter.h"
#include "emulator/sound_file_source.h"

namespace {

struct Bytes {
  const std::uint8_t* data;
  sf_count_t size;
  sf_count_t at;
};

sf_count_t length(void* user) {
  return static_cast<Bytes*>(user)->size;
}

sf_count_t seek(sf_count_t offset, int whence, void* user) {
  auto* bytes = static_cast<Bytes*>(user);
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? bytes->at : bytes->size;
  const sf_count_t to = base + offset;
  if (to < 0 || to > bytes->size) return -1;
  bytes->at = to;
  return to;
}

sf_count_t read(void* into, sf_count_t count, void* user) {
  auto* bytes = static_cast<Bytes*>(user);
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, bytes->size - bytes->at);
  std::memcpy(into, bytes->data + bytes->at, static_cast<std::size_t>(n));
  bytes->at += n;
  return n;
}

sf_count_t write(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t tell(void* user) {
  return static_cast<Bytes*>(user)->at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SF_VIRTUAL_IO io{length, seek, read, write, tell};
  Bytes bytes{data, static_cast<sf_count_t>(size), 0};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &bytes);
  if (file == nullptr) return 0;
  std::string error;
  auto source = SoundFileSource::fromOpenFile(file, info, "fuzz", 1.0, error);
  if (!source) return 0;
  std::vector<double> volts(128);
  // A card rate other than the file's for one input in four: setting up the
  // conversion costs more than reading a short file.
  const ExactRate rate = size % 4 == 0 ? ExactRate{1000000, 256}
                                       : ExactRate{static_cast<std::uint64_t>(info.samplerate), 1};
  source->render({250000, rate}, volts.size(), volts.data());
  for (double v : volts) convertSample(v, true, true);
  return 0;
}
