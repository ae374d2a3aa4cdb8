#include "platform/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ending_signals.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/common/program_run.h"

namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

class ReplaceFile : public ::testing::Test {
 protected:
  static std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static FileFiller writing(const std::string& text) {
    return [text](std::FILE* file) { return std::fputs(text.c_str(), file) >= 0; };
  }
  fs::path at(const std::string& name) const { return folder.path() / name; }
  WorkFolder folder;
};

// Runs body in a child process that handles signals as the programs do;
// the child's wait status.
int statusOfChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    catchEndingSignals();
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST_F(ReplaceFile, ReplacesTheOldFileAndLeavesNoBesideFile) {
  const fs::path path = at("disp.bat");
  ASSERT_TRUE(replaceFile(path.string(), "old"));
  ASSERT_TRUE(replaceFile(path.string(), std::string("new\r\n\0x", 7)));
  EXPECT_EQ(contentOf(path), std::string("new\r\n\0x", 7));
  EXPECT_EQ(folderNames(folder.path()), Names{"disp.bat"});
}

TEST_F(ReplaceFile, FailureLeavesWhatWasThere) {
  // A folder is refused.
  const fs::path blocked = at("blocked");
  fs::create_directories(blocked / "inside");
  EXPECT_FALSE(replaceFile(blocked.string(), "text"));
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_EQ(folderNames(folder.path()), Names{"blocked"});
  // No folder to write into at all.
  EXPECT_FALSE(replaceFile(at("missing/file").string(), "text"));
  // The filler fails: the old file stays.
  put(at("old.txt"), "old");
  EXPECT_FALSE(replaceFileThrough(at("old.txt").string(), [](std::FILE*) { return false; }));
  EXPECT_EQ(contentOf(at("old.txt")), "old");
  EXPECT_EQ(folderNames(folder.path()), (Names{"blocked", "old.txt"}));
}

// A name of the system's full length (255 bytes) still writes: its
// beside-file's name is cut to fit.
TEST_F(ReplaceFile, NameOfTheFullLengthIsWritten) {
  const std::string name = std::string(251, 'N') + ".png";
  ASSERT_TRUE(replaceFile(at(name).string(), "first"));
  ASSERT_TRUE(replaceFile(at(name).string(), "second"));
  EXPECT_EQ(contentOf(at(name)), "second");
  EXPECT_EQ(folderNames(folder.path()), Names{name});
}

TEST_F(ReplaceFile, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  // A link in the work folder to a shared file elsewhere, given relative
  // and absolute, directly and through a second link.
  const fs::path shared = at("shared");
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
    put(target, "old");
    const fs::path link = at("link");
    const fs::path middle = at("middle");
    fs::remove(link);
    fs::remove(middle);
    if (c.viaSecondLink) {
      fs::create_symlink(c.linkTo, middle);
      fs::create_symlink("middle", link);
    } else {
      fs::create_symlink(c.linkTo, link);
    }
    ASSERT_TRUE(replaceFileThrough(link.string(), writing("new")));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_EQ(folderNames(shared), Names{"KORVAN.DEF"});
    EXPECT_TRUE(besideFilesIn(folder.path()).empty());
  }
}

TEST_F(ReplaceFile, ALinkToAFileNotYetThereCreatesIt) {
  fs::create_symlink("made.txt", at("link"));
  ASSERT_TRUE(replaceFile(at("link").string(), "made"));
  EXPECT_TRUE(fs::is_symlink(at("link")));
  EXPECT_EQ(contentOf(at("made.txt")), "made");
}

TEST_F(ReplaceFile, AFailedWriteThroughALinkLeavesTheTargetAsItWas) {
  put(at("target.txt"), "old");
  fs::create_symlink("target.txt", at("link"));
  EXPECT_FALSE(replaceFileThrough(at("link").string(), [](std::FILE*) { return false; }));
  EXPECT_EQ(contentOf(at("target.txt")), "old");
  EXPECT_TRUE(fs::is_symlink(at("link")));
  EXPECT_EQ(folderNames(folder.path()), (Names{"link", "target.txt"}));
}

// link1 -> link2 -> ... -> linkN -> end.txt. The system follows 40 links in
// a row: up to there the file at the end is replaced, beyond it the write
// is refused as opening the name is; no link is ever replaced.
TEST_F(ReplaceFile, ChainOfLinksIsFollowedAsTheSystemFollowsIt) {
  struct Case {
    int links;
    bool written;
  } cases[] = {{1, true}, {40, true}, {41, false}, {100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.links);
    const fs::path chain = at("chain" + std::to_string(c.links));
    fs::create_directories(chain);
    put(chain / "end.txt", "old");
    for (int i = 1; i <= c.links; ++i) {
      const std::string next = i == c.links ? "end.txt" : "link" + std::to_string(i + 1);
      fs::create_symlink(next, chain / ("link" + std::to_string(i)));
    }
    EXPECT_EQ(replaceFile((chain / "link1").string(), "new"), c.written);
    EXPECT_EQ(contentOf(chain / "end.txt"), c.written ? "new" : "old");
    for (int i = 1; i <= c.links; ++i)
      ASSERT_TRUE(fs::is_symlink(chain / ("link" + std::to_string(i)))) << i;
    EXPECT_EQ(folderNames(chain).size(), static_cast<std::size_t>(c.links) + 1);
  }
}

// Two writers on one name, the second running while the first holds its
// beside-file open (or complete, before its rename): each has a beside-file
// of its own, the last rename wins with a whole file, and none is left.
TEST_F(ReplaceFile, TwoWritersOnOneNameNeverTearTheFile) {
  const fs::path path = at("SIG.OCT");
  const std::string first(1373, 'a');
  const std::string second(40, 'b');
  const auto other = [&] { ASSERT_TRUE(replaceFile(path.string(), second)); };
  // The other writer in the middle of the first one's bytes.
  ASSERT_TRUE(replaceFileThrough(path.string(), [&](std::FILE* file) {
    std::fwrite(first.data(), 1, 700, file);
    std::fflush(file);
    other();
    return std::fwrite(first.data() + 700, 1, first.size() - 700, file) == first.size() - 700;
  }));
  EXPECT_EQ(contentOf(path), first);
  // The other writer between the first one's last byte and its rename.
  ASSERT_TRUE(
      replaceFileThrough(path.string(), writing(first), [&](const std::string&) { other(); }));
  EXPECT_EQ(contentOf(path), first);
  // The first one's rename lands before the other's.
  ASSERT_TRUE(replaceFileThrough(path.string(), [&](std::FILE* file) {
    std::fputs(second.c_str(), file);
    return replaceFile(path.string(), first);
  }));
  EXPECT_EQ(contentOf(path), second);
  EXPECT_EQ(folderNames(folder.path()), Names{"SIG.OCT"});
}

// Two processes replacing one name over and over, each with a text of its
// own length: the file is always one of the two texts, whole.
TEST_F(ReplaceFile, TwoProcessesOnOneNameLeaveAWholeFile) {
  const fs::path path = at("TAB.TXT");
  const std::string texts[] = {std::string(5000, 'x'), std::string(30, 'y')};
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    if (writers[w] == 0) {
      for (int i = 0; i < 300; ++i) {
        if (!replaceFile(path.string(), texts[w])) _exit(1);
      }
      _exit(0);
    }
  }
  int torn = 0;
  for (int i = 0; i < 300; ++i) {
    const std::string now = contentOf(path);
    if (!now.empty() && now != texts[0] && now != texts[1]) ++torn;
  }
  for (pid_t writer : writers) {
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(torn, 0);
  const std::string last = contentOf(path);
  EXPECT_TRUE(last == texts[0] || last == texts[1]);
  EXPECT_EQ(folderNames(folder.path()), Names{"TAB.TXT"});
}

// Each ending signal, delivered while the beside-file is being written and
// once it is complete before its rename: the beside-file is removed, the
// old file stays, and the process ends by that signal.
TEST_F(ReplaceFile, EndingSignalRemovesTheBesideFile) {
  const fs::path path = at("LEVTAB16.CAL");
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    for (bool complete : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(signal)) + (complete ? ", complete" : ", writing"));
      put(path, "old");
      const int status = statusOfChild([&] {
        const auto deliver = [signal](const std::string&) { raise(signal); };
        replaceFileThrough(
            path.string(),
            [&](std::FILE* file) {
              std::fputs("new, half", file);
              std::fflush(file);
              if (!complete) deliver("");
              return true;
            },
            complete ? deliver : std::function<void(const std::string&)>{});
        return 99;  // not ended by the signal
      });
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_EQ(contentOf(path), "old");
      EXPECT_EQ(folderNames(folder.path()), Names{"LEVTAB16.CAL"});
    }
  }
}

// A file-size limit ends nothing: the write beyond it fails, the old file
// stays and nothing is left beside it.
TEST_F(ReplaceFile, FileSizeLimitIsAFailedWrite) {
  const fs::path path = at("BLASTER.ENV");
  put(path, "old");
  const int status = statusOfChild([&] {
    const rlimit limit{100, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
    return replaceFile(path.string(), std::string(5000, 'n')) ? 1 : 0;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contentOf(path), "old");
  EXPECT_EQ(folderNames(folder.path()), Names{"BLASTER.ENV"});
}

// A FIFO is written into in place when someone reads it, refused at once
// when nobody does; it stays a FIFO and nothing goes beside it.
TEST_F(ReplaceFile, FifoIsWrittenInPlaceOrRefused) {
  const fs::path fifo = at("screen.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  fs::create_symlink("screen.fifo", at("link"));
  EXPECT_TRUE(writtenInPlace(fifo.string()));
  EXPECT_TRUE(writtenInPlace(at("link").string()));
  EXPECT_FALSE(replaceFile(fifo.string(), "nobody reads"));
  for (const char* name : {"screen.fifo", "link"}) {
    SCOPED_TRACE(name);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(replaceFile(at(name).string(), "through the pipe"));
    char got[64] = {};
    EXPECT_EQ(read(reader, got, sizeof got - 1), 16);
    EXPECT_STREQ(got, "through the pipe");
    close(reader);
  }
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(at("link")));
  EXPECT_EQ(folderNames(folder.path()), (Names{"link", "screen.fifo"}));
}

// A write larger than the pipe holds waits for a reader that starts to
// read late, and the reader gets every byte of it.
TEST_F(ReplaceFile, ALargeWriteIntoAFifoWaitsForItsReader) {
  const fs::path fifo = at("table.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string text(1 << 20, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 23);
  std::string got;
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
    char buffer[65536];
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  });
  const bool written = replaceFile(fifo.string(), text);
  late.join();
  close(reader);
  EXPECT_TRUE(written);
  EXPECT_EQ(got.size(), text.size());
  EXPECT_TRUE(got == text);
}

// Failed writes of every kind leave no trace that stops a later one: many
// in a row, each failing where it fails, and then a write succeeds.
TEST_F(ReplaceFile, FailedWritesNeverStopLaterOnes) {
  const fs::path path = at("KORVAN.DEF");
  put(path, "old");
  struct Case {
    const char* what;
    std::function<bool()> attempt;
  } cases[] = {
      {"filler fails",
       [&] { return replaceFileThrough(path.string(), [](std::FILE*) { return false; }); }},
      {"rename fails",
       [&] {
         fs::remove_all(path);
         put(path, "old");
         return replaceFileThrough(path.string(), writing("new"), [&](const std::string&) {
           fs::remove(path);
           fs::create_directory(path);
           fs::create_directory(path / "inside");
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(c.attempt()) << i;
    fs::remove_all(path);
    ASSERT_TRUE(replaceFile(path.string(), "saved"));
    EXPECT_EQ(contentOf(path), "saved");
    EXPECT_EQ(folderNames(folder.path()), Names{"KORVAN.DEF"});
  }
}

// A character device of the test's own making, like the null device, named
// directly and through a link: written into, never replaced.
TEST_F(ReplaceFile, DeviceIsWrittenInPlace) {
  const fs::path node = at("null");
  if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  fs::create_symlink("null", at("link"));
  for (const char* name : {"null", "link"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(writtenInPlace(at(name).string()));
    EXPECT_TRUE(replaceFile(at(name).string(), "discarded"));
    EXPECT_EQ(fs::status(node).type(), fs::file_type::character);
  }
  EXPECT_TRUE(fs::is_symlink(at("link")));
  EXPECT_EQ(folderNames(folder.path()), (Names{"link", "null"}));
}

TEST_F(ReplaceFile, RegularFilesAndNewNamesAreReplacedNotWrittenInPlace) {
  put(at("file"), "old");
  fs::create_symlink("file", at("link"));
  for (const char* name : {"file", "link", "new", "missing/new"})
    EXPECT_FALSE(writtenInPlace(at(name).string())) << name;
}

}  // namespace
