#pragma once
// A FIFO of the test's own, with its reading end held open, so that a
// program writing into it finds a reader; what arrived is taken afterwards.
// It holds what one pipe buffer holds (64 KiB on Linux).
#include <filesystem>
#include <string>

class FifoCapture {
 public:
  explicit FifoCapture(const std::filesystem::path& path);
  ~FifoCapture();
  FifoCapture(const FifoCapture&) = delete;
  FifoCapture& operator=(const FifoCapture&) = delete;

  bool ready() const { return reader_ >= 0; }
  std::string take();  // the bytes that arrived so far

 private:
  int reader_ = -1;
};
