/*
 * Installs the build once per test suite into a fresh work folder and shares that folder and the
 * install's result through static members. A failed install stops a test in SetUp, before its body
 * can look into the prefix.
 */
#include "tests/scenarios/installed_prefix.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string toolPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder) / name;
    // The first match in PATH order wins; an empty entry, as between the colons of
    // "/bin::/usr/bin", is passed over.
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

std::string fileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::unique_ptr<WorkFolder> InstalledPrefixTest::prefix;
ProgramResult InstalledPrefixTest::installed;

void InstalledPrefixTest::SetUpTestSuite() {
  prefix = std::make_unique<WorkFolder>();
  installed = runProgramIn(*prefix, KOR_CMAKE_COMMAND,
                           {"--install", KOR_BUILD_DIR, "--prefix", prefix->path().string()}, {});
}

void InstalledPrefixTest::TearDownTestSuite() {
  prefix.reset();
}

void InstalledPrefixTest::SetUp() {
  ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
}
