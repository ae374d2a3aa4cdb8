/*
 * Ties a uniquely named temporary folder to the life of an object and reads and writes whole files
 * in it as raw bytes.
 */
#include "tests/support/common/work_folder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

WorkFolder::WorkFolder() {
  std::string pattern = (fs::temp_directory_path() / "korvan-test-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so afterwards it holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder: " + pattern);
  path_ = pattern;
}

WorkFolder::~WorkFolder() {
  // With an error code remove_all reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void WorkFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary);
  out << bytes;
}

std::string WorkFolder::read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WorkFolder::exists(const std::string& name) const {
  return fs::exists(path_ / name);
}
