#include "platform/replace_file.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// More links in a row than this are a loop; the last one is replaced.
constexpr int linkDepthLimit = 40;

// The file that a write to path replaces: path itself or, when path is a
// symbolic link, the file at the end of its links, so that the link stays.
fs::path replacedFile(const fs::path& path) {
  fs::path file = path;
  for (int depth = 0; depth < linkDepthLimit; ++depth) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) break;
    const fs::path target = fs::read_symlink(file, error);
    if (error) break;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

}  // namespace

bool replaceFileThrough(const std::string& path, const std::string& temporary,
                        const std::function<bool(std::FILE*)>& write) {
  const fs::path target = replacedFile(path);
  const std::string beside = target == fs::path(path)
                                 ? temporary
                                 : (target.parent_path() / fs::path(temporary).filename()).string();
  std::FILE* file = std::fopen(beside.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = write(file);
  written = std::fclose(file) == 0 && written;
  if (written && std::rename(beside.c_str(), target.c_str()) == 0) return true;
  std::remove(beside.c_str());
  return false;
}

bool replaceFile(const std::string& path, const std::string& content) {
  return replaceFileThrough(path, path + ".tmp", [&content](std::FILE* file) {
    return std::fwrite(content.data(), 1, content.size(), file) == content.size();
  });
}
