/*
 * Creates the FIFO and opens its reading end without blocking, which succeeds before there is a
 * writer. If either step fails reader_ stays -1 and take() returns nothing.
 */
#include "tests/support/common/fifo_capture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoCapture::FifoCapture(const std::filesystem::path& path) {
  if (mkfifo(path.c_str(), 0600) == 0) reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
}

FifoCapture::~FifoCapture() {
  if (reader_ >= 0) close(reader_);
}

std::string FifoCapture::take() {
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; reader_ >= 0 && (got = read(reader_, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}
