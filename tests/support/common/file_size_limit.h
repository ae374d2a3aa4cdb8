#pragma once
// A file-size limit (RLIMIT_FSIZE, as `ulimit -f` sets it) for the lifetime
// of the object, with SIGXFSZ ignored as the programs ignore it: a write
// beyond the limit fails with EFBIG instead of ending the process. The limit
// and the signal's disposition are put back when the object goes.
#include <signal.h>
#include <sys/resource.h>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  struct sigaction signalBefore_ {};
};
