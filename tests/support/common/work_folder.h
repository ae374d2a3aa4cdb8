#pragma once
// A scratch folder of the test's own, made under the temporary folder with a
// name no other test (of this run or another at the same time) can have, and
// removed with everything in it when the object goes.
#include <filesystem>
#include <string>

class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;  // empty if missing
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};
