#include "platform/append_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ending_signals.h"
#include "tests/support/common/program_run.h"

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppendFileTest : public ::testing::Test {
 protected:
  fs::path at(const std::string& name) const { return folder.path() / name; }
  WorkFolder folder;
};

// What was there stays; new lines follow it, through a link to the file at
// its end; a missing file is made.
TEST_F(AppendFileTest, AppendsBehindWhatIsThereThroughLinks) {
  std::ofstream(at("KORVAN.LEV"), std::ios::binary) << "old\r\n";
  fs::create_symlink("KORVAN.LEV", at("link"));
  {
    AppendFile log;
    ASSERT_TRUE(log.open(at("link").string()));
    EXPECT_TRUE(log.append("one\r\n"));
    EXPECT_TRUE(log.append("two\r\n"));
  }
  EXPECT_EQ(contentOf(at("KORVAN.LEV")), "old\r\none\r\ntwo\r\n");
  EXPECT_TRUE(fs::is_symlink(at("link")));
  AppendFile fresh;
  ASSERT_TRUE(fresh.open(at("NEW.LEV").string()));
  EXPECT_TRUE(fresh.append("first\r\n"));
  fresh.close();
  EXPECT_EQ(contentOf(at("NEW.LEV")), "first\r\n");
  EXPECT_FALSE(fresh.append("closed\r\n"));
}

// A folder is refused; so is a FIFO nobody reads, at once. A log that was
// open before a refused open writes nowhere: not into the file it had.
TEST_F(AppendFileTest, FolderAndUnreadFifoRefused) {
  fs::create_directory(at("dir"));
  AppendFile log;
  ASSERT_TRUE(log.open(at("KORVAN.LEV").string()));
  EXPECT_FALSE(log.open(at("dir").string()));
  EXPECT_FALSE(log.isOpen());
  EXPECT_FALSE(log.append("lost\r\n"));
  EXPECT_EQ(contentOf(at("KORVAN.LEV")), "");
  ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0) << std::strerror(errno);
  EXPECT_FALSE(log.open(at("fifo").string()));
  const int reader = open(at("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(log.open(at("fifo").string()));
  EXPECT_TRUE(log.append("row\r\n"));
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got - 1), 5);
  close(reader);
}

// At the file-size limit a line that does not fit leaves nothing of itself:
// the log ends with the last whole line.
TEST_F(AppendFileTest, LineBeyondTheFileSizeLimitIsCutOffWhole) {
  const fs::path path = at("KORVAN.LEV");
  std::ofstream(path, std::ios::binary) << "old\r\n";
  const pid_t pid = fork();
  if (pid == 0) {
    catchEndingSignals();  // the limit fails the write instead of ending the process
    const rlimit limit{100, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(98);
    AppendFile log;
    if (!log.open(path.string())) _exit(97);
    const bool fits = log.append(std::string(50, 'a') + "\r\n");
    const bool beyond = log.append(std::string(80, 'b') + "\r\n");
    _exit(fits && !beyond ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contentOf(path), "old\r\n" + std::string(50, 'a') + "\r\n");
}

}  // namespace
