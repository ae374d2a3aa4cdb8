#include "tests/scenarios/installed_prefix.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

std::string toolPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

ProgramResult installInto(const WorkFolder& prefix) {
  return runProgramIn(prefix, KOR_CMAKE_COMMAND,
                      {"--install", KOR_BUILD_DIR, "--prefix", prefix.path().string()}, {});
}
