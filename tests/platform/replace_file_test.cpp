#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ReplaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("kor-replace-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  static std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path folder;
};

TEST_F(ReplaceFile, ReplacesTheOldFileAndLeavesNoTemporary) {
  const fs::path path = folder / "disp.bat";
  ASSERT_TRUE(replaceFile(path.string(), "old"));
  ASSERT_TRUE(replaceFile(path.string(), std::string("new\r\n\0x", 7)));
  EXPECT_EQ(contentOf(path), std::string("new\r\n\0x", 7));
  EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(ReplaceFile, FailureLeavesWhatWasThere) {
  // A folder cannot be renamed over: the write fails at the last step.
  const fs::path blocked = folder / "blocked";
  fs::create_directories(blocked / "inside");
  EXPECT_FALSE(replaceFile(blocked.string(), "text"));
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_FALSE(fs::exists(blocked.string() + ".tmp"));
  // No folder to write into at all.
  EXPECT_FALSE(replaceFile((folder / "missing" / "file").string(), "text"));
}

}  // namespace
