/*
 * Finds the file that a name means when upper and lower case may differ. A path that exists is
 * returned as given; otherwise its folder is searched for an entry equal apart from ASCII case.
 * The folder part itself must already be spelled correctly.
 */
#include "platform/dos_name.h"

#include <filesystem>
#include <system_error>

namespace {

char foldCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

}  // namespace

std::string dosFileName(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path(name);
  if (fs::exists(path, error) || !path.has_filename()) return name;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string wanted = path.filename().string();
  std::string found;
  int matches = 0;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (!sameIgnoringCase(entry, wanted)) continue;
    found = entry;
    ++matches;
  }
  // With both Data.txt and DATA.TXT present, data.txt is ambiguous and comes back unchanged, as it
  // does without a match.
  if (matches != 1) return name;
  return path.has_parent_path() ? (path.parent_path() / found).string() : found;
}
