/*
 * Checks on real files that replaceFile and replaceFileThrough put new content in place of old,
 * keep symbolic links as links and leave no temporary behind. Each test works in a folder that the
 * fixture empties before and removes after it, and reads results back with contentOf. Failures are
 * forced by a folder in the way, a missing folder or a writer that returns false.
 */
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
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the path, so it is emptied first.
    folder = fs::temp_directory_path() / ("kor-replace-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  // Read in binary so that CR LF and zero bytes arrive unchanged. A file that cannot be opened
  // gives an empty string.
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
  // The length 7 is needed: built from the literal alone, the string would end at the zero byte
  // after 5 characters.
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

TEST_F(ReplaceFile, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  // A link in the work folder to a shared file elsewhere, given relative
  // and absolute, directly and through a second link.
  const fs::path shared = folder / "shared";
  fs::create_directories(shared);
  const fs::path target = shared / "KORVAN.DEF";
  struct Case {
    const char* what;
    fs::path linkTo;
    bool viaSecondLink;
  } cases[] = {
      {"relative", fs::path("shared") / "KORVAN.DEF", false},
      {"absolute", target, false},
      {"chain", target, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    { std::ofstream(target, std::ios::binary) << "old"; }
    const fs::path link = folder / "link";
    const fs::path middle = folder / "middle";
    // create_symlink fails on a name that exists, so the last case's links go first. remove takes
    // away the link, not its target, and accepts a missing name.
    fs::remove(link);
    fs::remove(middle);
    if (c.viaSecondLink) {
      fs::create_symlink(c.linkTo, middle);
      // A relative link is resolved from the folder it lies in, so this leads to middle beside it
      // and from there to the target.
      fs::create_symlink("middle", link);
    } else {
      fs::create_symlink(c.linkTo, link);
    }
    ASSERT_TRUE(replaceFileThrough(link.string(), (folder / "KORVAN.$$$").string(),
                                   [](std::FILE* file) { return std::fputs("new", file) >= 0; }));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(target), "new");
    // The temporary went beside the target, and is gone.
    EXPECT_FALSE(fs::exists(folder / "KORVAN.$$$"));
    EXPECT_FALSE(fs::exists(shared / "KORVAN.$$$"));
    // Counting the entries also catches a leftover under a name the checks above do not know.
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator{}), 1);
  }
}

TEST_F(ReplaceFile, ALinkToAFileNotYetThereCreatesIt) {
  fs::create_symlink("made.txt", folder / "link");
  // The link dangles at this point; the write has to create made.txt rather than put a plain file
  // in the link's place.
  ASSERT_TRUE(replaceFile((folder / "link").string(), "made"));
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(contentOf(folder / "made.txt"), "made");
}

TEST_F(ReplaceFile, AFailedWriteThroughALinkLeavesTheTargetAsItWas) {
  const fs::path target = folder / "target.txt";
  { std::ofstream(target, std::ios::binary) << "old"; }
  fs::create_symlink("target.txt", folder / "link");
  // The writer reports failure at once, so the old content survives only if the target is left
  // alone until the writer has succeeded.
  EXPECT_FALSE(replaceFileThrough((folder / "link").string(), (folder / "link.tmp").string(),
                                  [](std::FILE*) { return false; }));
  EXPECT_EQ(contentOf(target), "old");
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_FALSE(fs::exists(folder / "target.txt.tmp"));
  EXPECT_FALSE(fs::exists(folder / "link.tmp"));
}

}  // namespace
