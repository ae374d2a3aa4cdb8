// Reading the suite's files with a bound: regular files only, never more
// than the limit, and nothing that can block.
#include "platform/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/common/work_folder.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a WorkFolder of its own, so the fixed names the tests use, such as "f", do not
// meet between tests.
class BoundedFile : public ::testing::Test {
 protected:
  fs::path write(const std::string& name, const std::string& bytes) const {
    const fs::path path = folder / name;
    // The stream is a temporary that ends with this statement, so the bytes are flushed and the
    // file closed before its path is returned. A second call with the same name replaces the
    // content.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string readAll(std::FILE* file) {
    std::string text;
    // The int keeps the byte 0xFF apart from EOF; held in a char, the two could compare equal and
    // end the text early.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(char(c));
    return text;
  }
  WorkFolder scratch;
  // Must stay declared after scratch: members are initialised in that order, and this one reads
  // scratch.
  const fs::path folder = scratch.path();
};

TEST_F(BoundedFile, ReadsRegularFilesUpToTheLimitWhole) {
  // The length is given because the text holds a zero byte, where a plain literal would end: A,
  // CR, LF, B, 0 and FFh make 6, so a limit of 6 fits exactly and 5 is one too few.
  const std::string binary("A\r\nB\0\xff", 6);
  struct Case {
    std::string bytes;
    std::size_t limit;
    BoundedRead expected;
  } cases[] = {
      {"", 10, BoundedRead::read},
      {binary, 6, BoundedRead::read},
      {binary, 5, BoundedRead::tooLarge},
      {std::string(300000, 'x'), 300000, BoundedRead::read},
      {std::string(300001, 'x'), 300000, BoundedRead::tooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    // Text left from before must be replaced, and on a refusal emptied, so no caller takes old
    // content for the file's.
    std::string text = "stale";
    EXPECT_EQ(readBoundedFile(write("f", c.bytes).string(), c.limit, text), c.expected);
    EXPECT_EQ(text, c.expected == BoundedRead::read ? c.bytes : "");
  }
}

TEST_F(BoundedFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "zero");
  fs::create_directories(folder / "dir");
  std::string text;
  // A FIFO without a writer would block an ordinary open for ever.
  EXPECT_EQ(readBoundedFile(fifo.string(), 100, text), BoundedRead::notRegular);
  EXPECT_EQ(readBoundedFile((folder / "zero").string(), 100, text), BoundedRead::notRegular);
  EXPECT_EQ(readBoundedFile((folder / "dir").string(), 100, text), BoundedRead::notRegular);
  EXPECT_EQ(readBoundedFile((folder / "missing").string(), 100, text), BoundedRead::cannotOpen);
  for (const char* name : {"fifo", "zero", "dir", "missing"}) {
    EXPECT_EQ(openBoundedFile((folder / name).c_str()), nullptr) << name;
  }
  // Whether a file is there to be overwritten is told without waiting too.
  EXPECT_TRUE(fileOpensForReading(fifo.c_str()));
  // True although readBoundedFile refuses the same path: a name that is taken counts here,
  // whatever kind of file it is.
  EXPECT_TRUE(fileOpensForReading((folder / "zero").c_str()));
  EXPECT_FALSE(fileOpensForReading((folder / "missing").c_str()));
}

TEST_F(BoundedFile, OpensTheBytesOfTheFileForReading) {
  const std::string binary("line 1\r\nline 2\0\xf8", 16);
  for (const std::string& bytes : {std::string(), binary}) {
    std::FILE* file = openBoundedFile(write("f", bytes).c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(readAll(file), bytes);
    std::fclose(file);
  }
  // A link to a regular file is read as that file.
  fs::create_symlink("f", folder / "link");
  std::FILE* file = openBoundedFile((folder / "link").c_str());
  ASSERT_NE(file, nullptr);
  // The loop wrote "f" twice, and the binary content came last.
  EXPECT_EQ(readAll(file), binary);
  std::fclose(file);
  EXPECT_EQ(openBoundedFile(write("big", std::string(boundedFileLimit + 1, '\n')).c_str()),
            nullptr);
}

}  // namespace
