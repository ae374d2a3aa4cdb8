#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads up to limit + 1 bytes, so that a file that grew past its size
// while being read still counts as too large.
BoundedRead readOpenFile(int fd, std::size_t limit, std::string& text) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return BoundedRead::cannotOpen;
  if (!S_ISREG(status.st_mode)) return BoundedRead::notRegular;
  if (static_cast<unsigned long long>(status.st_size) > limit) return BoundedRead::tooLarge;
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0) return BoundedRead::cannotOpen;
    if (got == 0) return BoundedRead::read;
    text.append(chunk, static_cast<std::size_t>(got));
    if (text.size() > limit) return BoundedRead::tooLarge;
  }
}

}  // namespace

BoundedRead readBoundedFile(const std::string& path, std::size_t limit, std::string& text) {
  text.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return BoundedRead::cannotOpen;
  const BoundedRead result = readOpenFile(fd, limit, text);
  close(fd);
  if (result != BoundedRead::read) text.clear();
  return result;
}

std::FILE* openBoundedFile(const char* path, std::size_t limit) {
  std::string text;
  if (readBoundedFile(path, limit, text) != BoundedRead::read) return nullptr;
  // One byte more than the text: the memory stream ends its text with a
  // NUL, which must not take the place of the last byte.
  std::FILE* file = fmemopen(nullptr, text.size() + 1, "w+");
  if (file == nullptr) return nullptr;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
    std::fclose(file);
    return nullptr;
  }
  std::rewind(file);
  return file;
}

bool fileOpensForReading(const char* path) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}
