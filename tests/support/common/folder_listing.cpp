/*
 * Reads folders through error codes instead of exceptions: a missing folder gives an empty list,
 * and a failure midway ends the list there.
 */
#include "tests/support/common/folder_listing.h"

#include <algorithm>
#include <system_error>

std::vector<std::string> folderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> besideFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> beside;
  const std::string tail = ".tmp";
  for (const std::string& name : folderNames(folder)) {
    // The length test comes first because the subtraction below would wrap for names shorter than
    // four characters.
    if (name.size() >= tail.size() &&
        name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
      beside.push_back(name);
  }
  return beside;
}
