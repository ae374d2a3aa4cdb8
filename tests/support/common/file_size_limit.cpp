/*
 * Lowers only the soft limit, so the destructor may raise it again without privileges. The signal
 * is ignored before the limit applies and restored after it is lifted.
 */
#include "tests/support/common/file_size_limit.h"

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  struct sigaction ignored = {};
  ignored.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignored, &signalBefore_);
  getrlimit(RLIMIT_FSIZE, &before_);
  rlimit limited = before_;
  limited.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &before_);
  sigaction(SIGXFSZ, &signalBefore_, nullptr);
}
