#include "platform/pending_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// One writer at a time is the rule; the console dump writes two in a row,
// a few places leave room for a writer inside another.
constexpr int pendingSlots = 4;

struct PendingFile {
  volatile sig_atomic_t used;
  char path[PATH_MAX];
};

PendingFile pending[pendingSlots];

// Holds the signals back for the lifetime of the object, so that a handler
// never finds a file made but not yet kept, or renamed but still kept.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigfillset(&held);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

PendingFile* slotOf(const std::string& path) {
  for (PendingFile& file : pending) {
    if (file.used && path == file.path) return &file;
  }
  return nullptr;
}

PendingFile* freeSlot() {
  for (PendingFile& file : pending) {
    if (!file.used) return &file;
  }
  return nullptr;
}

void release(const std::string& path) {
  if (PendingFile* file = slotOf(path)) file->used = 0;
}

}  // namespace

int createPendingFile(const std::string& path) {
  const SignalsHeld held;
  PendingFile* slot = freeSlot();
  if (slot == nullptr || path.size() >= sizeof slot->path) {
    errno = slot == nullptr ? EMFILE : ENAMETOOLONG;
    return -1;
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  std::memcpy(slot->path, path.c_str(), path.size() + 1);
  slot->used = 1;
  return fd;
}

int renamePendingFile(const std::string& path, const std::string& to) {
  const SignalsHeld held;
  const int result = std::rename(path.c_str(), to.c_str());
  if (result == 0) release(path);
  return result;
}

void removePendingFile(const std::string& path) {
  const SignalsHeld held;
  unlink(path.c_str());
  release(path);
}

void removePendingFiles() {
  for (PendingFile& file : pending) {
    if (!file.used) continue;
    unlink(file.path);
    file.used = 0;
  }
}
