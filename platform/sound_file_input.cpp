#include "platform/sound_file_input.h"

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "emulator/machine.h"
#include "platform/pending_files.h"

namespace {

bool nameFitsTheDescription(const std::string& path) {
  return path.find_first_of(" \t+") == std::string::npos;
}

// A new file of its own in the temporary folder, created exclusively; -1
// when none can be made.
int createCopy(std::string& path) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string stem =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/korvan-" + std::to_string(getpid()) + "-";
  for (int n = 1; n <= 100; ++n) {
    path = stem + std::to_string(n) + ".wav";
    const int fd = createPendingFile(path);
    if (fd >= 0) return fd;
  }
  path.clear();
  return -1;
}

// The first channel of the open file into a float WAV, its name in path.
bool copyFirstChannel(SNDFILE* in, const SF_INFO& info, std::string& path) {
  const int fd = createCopy(path);
  if (fd < 0) return false;
  SF_INFO outInfo{};
  outInfo.samplerate = info.samplerate;
  outInfo.channels = 1;
  outInfo.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* out = sf_open_fd(fd, SFM_WRITE, &outInfo, SF_TRUE);
  if (!out) {
    close(fd);
    return false;
  }
  constexpr sf_count_t chunk = 4096;
  std::vector<float> frames(chunk * static_cast<std::size_t>(info.channels)), mono(chunk);
  bool written = true;
  for (sf_count_t n; written && (n = sf_readf_float(in, frames.data(), chunk)) > 0;) {
    for (sf_count_t i = 0; i < n; ++i) mono[i] = frames[i * info.channels];
    written = sf_writef_float(out, mono.data(), n) == n;
  }
  return sf_close(out) == 0 && written;
}

}  // namespace

std::string SoundFileOnLine::plug(const std::string& path) {
  unplug();
  SF_INFO sf{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sf);
  if (!file) return sf_strerror(nullptr);
  if (sf.frames <= 0 || sf.samplerate <= 0 || sf.channels <= 0) {
    sf_close(file);
    return "no samples";
  }
  frames_ = static_cast<std::uint64_t>(sf.frames);
  rate_ = sf.samplerate;
  std::string jackPath = path;
  if (sf.channels > 1 || !nameFitsTheDescription(path)) {
    const bool copied = copyFirstChannel(file, sf, copy_);
    jackPath = copy_;
    if (!copied) {
      sf_close(file);
      unplug();
      return "its first channel cannot be copied to the temporary folder";
    }
  }
  sf_close(file);
  const std::string message =
      configureMachine("sb16 base=220 dma8=1 dma16=5 line=file:" + jackPath);
  setClockMode(ClockMode::fast);
  return message;
}

void SoundFileOnLine::waitForStart(unsigned leadUs) const {
  // The jack's loop begins every frames / rate seconds from time 0; taken
  // at the microsecond at or just after such a beginning, the file's sample
  // there is its first.
  const double loopUs = 1e6 * static_cast<double>(frames_) / rate_;
  const std::uint64_t now = emulatedMicroseconds();
  for (double k = std::ceil((now + leadUs) / loopUs);; ++k) {
    const auto begin = static_cast<std::uint64_t>(std::ceil(k * loopUs));
    if (begin >= now + leadUs) {
      advanceEmulatedTime(begin - leadUs - now);
      return;
    }
  }
}

void SoundFileOnLine::unplug() {
  if (!copy_.empty()) removePendingFile(copy_);
  copy_.clear();
}
