#include "platform/replace_file.h"

bool replaceFileThrough(const std::string& path, const std::string& temporary,
                        const std::function<bool(std::FILE*)>& write) {
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = write(file);
  written = std::fclose(file) == 0 && written;
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}

bool replaceFile(const std::string& path, const std::string& content) {
  return replaceFileThrough(path, path + ".tmp", [&content](std::FILE* file) {
    return std::fwrite(content.data(), 1, content.size(), file) == content.size();
  });
}
