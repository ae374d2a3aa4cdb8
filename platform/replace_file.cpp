#include "platform/replace_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/pending_files.h"

namespace {

// The system follows at most this many links in a row (MAXSYMLINKS).
constexpr int linkDepthLimit = 40;

enum class Output { replaced, inPlace, refused };

struct Target {
  Output output;
  std::string file;  // the file to replace, or the name to open in place
};

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash + 1);
}

// The name a link leads to, read against the folder of the link.
bool followLink(std::string& file) {
  char text[PATH_MAX];
  const ssize_t length = readlink(file.c_str(), text, sizeof text);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return false;
  const std::string to(text, static_cast<std::size_t>(length));
  file = to.front() == '/' ? to : folderOf(file) + to;
  return true;
}

// The end of the chain of links that starts at path: the file a write
// through path reaches, which may not exist yet; refused beyond the
// system's limit, as the system refuses it.
Target chainEnd(const std::string& path) {
  std::string file = path;
  for (int depth = 0;; ++depth) {
    struct stat status;
    if (lstat(file.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
      return {Output::replaced, file};
    if (depth == linkDepthLimit || !followLink(file)) return {Output::refused, file};
  }
}

// What a write to path does: a regular file (or none yet) is replaced at
// the end of its links, a device or FIFO is written in place, a folder
// and a path the system cannot resolve are refused.
Target targetOf(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0)
    return errno == ENOENT ? chainEnd(path) : Target{Output::refused, path};
  if (S_ISDIR(status.st_mode)) return {Output::refused, path};
  if (!S_ISREG(status.st_mode)) return {Output::inPlace, path};
  return chainEnd(path);
}

// A part no other writer's beside-name has at the same time: the process
// and the count of its calls; the exclusive creation settles any clash
// (a file left by an earlier process of the same number).
std::string uniqueSuffix() {
  static unsigned long calls = 0;
  return std::to_string(getpid()) + "-" + std::to_string(++calls);
}

// A new beside-name for file: its own name cut to leave room within the
// system's name length, a unique part and ".tmp".
std::string besideName(const std::string& file) {
  const std::string folder = folderOf(file);
  std::string name = file.substr(folder.size());
  std::string tail = ".";
  tail += uniqueSuffix();
  tail += ".tmp";
  if (name.size() + tail.size() > NAME_MAX) name.resize(NAME_MAX - tail.size());
  return folder + name + tail;
}

// A beside-file of file's folder, created exclusively, with its name.
int createBesideFile(const std::string& file, std::string& beside) {
  constexpr int attempts = 100;
  for (int i = 0; i < attempts; ++i) {
    beside = besideName(file);
    const int fd = createPendingFile(beside);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// fill() into the stream, flushed and closed; false when anything failed
// (a full disk, a file-size limit).
bool fillAndClose(std::FILE* stream, const FileFiller& fill) {
  bool written = fill(stream);
  written = std::fflush(stream) == 0 && !std::ferror(stream) && written;
  return std::fclose(stream) == 0 && written;
}

bool replaceAtEnd(const std::string& file, const FileFiller& fill,
                  const std::function<void(const std::string&)>& beforeRename) {
  std::string beside;
  const int fd = createBesideFile(file, beside);
  if (fd < 0) return false;
  std::FILE* stream = fdopen(fd, "wb");
  if (stream == nullptr) close(fd);
  if (stream != nullptr && fillAndClose(stream, fill)) {
    if (beforeRename) beforeRename(beside);
    if (renamePendingFile(beside, file) == 0) return true;
  }
  removePendingFile(beside);
  return false;
}

// As a shell redirection writes into a device or a FIFO; a FIFO nobody
// reads refuses at once instead of waiting for a reader.
bool writeInPlace(const std::string& path, const FileFiller& fill) {
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const int flags = fcntl(fd, F_GETFL);
  std::FILE* stream =
      flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? fdopen(fd, "wb") : nullptr;
  if (stream == nullptr) {
    close(fd);
    return false;
  }
  return fillAndClose(stream, fill);
}

}  // namespace

bool replaceFileThrough(const std::string& path, const FileFiller& fill,
                        const std::function<void(const std::string&)>& beforeRename) {
  const Target target = targetOf(path);
  switch (target.output) {
    case Output::replaced:
      return replaceAtEnd(target.file, fill, beforeRename);
    case Output::inPlace:
      return writeInPlace(target.file, fill);
    case Output::refused:
      break;
  }
  return false;
}

bool replaceFile(const std::string& path, const std::string& content) {
  return replaceFileThrough(path, [&content](std::FILE* file) {
    return std::fwrite(content.data(), 1, content.size(), file) == content.size();
  });
}

bool writtenInPlace(const std::string& path) {
  return targetOf(path).output == Output::inPlace;
}
