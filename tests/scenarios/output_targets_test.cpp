// Where the programs' outputs may lead: a device or a FIFO (written into as
// a shell redirection would, nothing created beside it), a name of the
// system's full length, and a chain of links (the file at its end replaced
// while the system follows it, refused beyond, no link ever replaced).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/fifo_capture.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/common/program_run.h"

namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// KORPICK without a list: its message, and the console written at the end.
ProgramResult korpickWritingScreenTo(const WorkFolder& folder, const fs::path& screen) {
  return runProgramIn(folder, KORPICK_BIN, {},
                      {{"KOR_KEYS", "{ENTER}"}, {"KOR_SCREEN", screen.string()}});
}

// KOR_SCREEN at a null device of the test's own making, named directly and
// through a link: the device takes the text, stays a device, and gets no
// attribute file beside it.
TEST(OutputTargets, ScreenDumpIntoADeviceCreatesNothingBesideIt) {
  WorkFolder folder;
  const fs::path node = folder.path() / "null";
  if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
  fs::create_symlink("null", folder.path() / "discard");
  for (const char* name : {"null", "discard"}) {
    SCOPED_TRACE(name);
    const ProgramResult result = korpickWritingScreenTo(folder, folder.path() / name);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.find("could not be written"), std::string::npos) << result.err;
    EXPECT_EQ(fs::status(node).type(), fs::file_type::character);
    EXPECT_TRUE(fs::is_symlink(folder.path() / "discard"));
    EXPECT_EQ(folderNames(folder.path()), (Names{".stderr", ".stdout", "discard", "null"}));
  }
}

// A FIFO with a reader gets the 25 lines of the screen; one nobody reads is
// refused at once with the usual message, and the program ends as always.
TEST(OutputTargets, ScreenDumpIntoAFifo) {
  WorkFolder folder;
  {
    FifoCapture screen(folder.path() / "screen.fifo");
    ASSERT_TRUE(screen.ready());
    const ProgramResult result = korpickWritingScreenTo(folder, folder.path() / "screen.fifo");
    EXPECT_EQ(result.exitCode, 1);
    const std::string text = screen.take();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25) << text;
    EXPECT_NE(text.find("nicht \xc3\xb6"
                        "ffnen"),
              std::string::npos)
        << text;
  }
  const ProgramResult unread = korpickWritingScreenTo(folder, folder.path() / "screen.fifo");
  EXPECT_EQ(unread.exitCode, 1);
  EXPECT_NE(unread.err.find("KOR_SCREEN: " + (folder.path() / "screen.fifo").string() +
                            " could not be written"),
            std::string::npos)
      << unread.err;
  EXPECT_EQ(fs::status(folder.path() / "screen.fifo").type(), fs::file_type::fifo);
  EXPECT_EQ(folderNames(folder.path()), (Names{".stderr", ".stdout", "screen.fifo"}));
}

// A KOR_SNAPSHOT name of 255 bytes, the most the system takes.
TEST(OutputTargets, SnapshotUnderANameOfTheFullLength) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "");
  const std::string name = std::string(251, 's') + ".png";
  const ProgramResult result = runProgramIn(
      folder, KORVAN_BIN, {}, {{"KOR_KEYS", " en"}, {"KOR_SNAPSHOT", name}, {"KOR_SCREEN", ""}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err.find("could not be written"), std::string::npos) << result.err;
  EXPECT_EQ(korvanSnapshot(folder, name).height, 480);
  EXPECT_EQ(besideFilesIn(folder.path()), Names{});
}

// KORVAN.DEF as the first of a chain of links to the settings at its end:
// 40 links, as many as the system follows, lead to the file that is
// replaced; 100 are refused at start (the defaults) and at the save (its
// message), and the file at the end stays. Every link stays a link.
TEST(OutputTargets, SettingsSavedThroughAChainOfLinks) {
  const std::string old = "MaxAverages=2\r\n";
  for (int links : {40, 100}) {
    SCOPED_TRACE(links);
    WorkFolder folder;
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    folder.write("saved.def", old);
    for (int i = 1; i <= links; ++i) {
      const std::string name = i == 1 ? "KORVAN.DEF" : "link" + std::to_string(i);
      const std::string next = i == links ? "saved.def" : "link" + std::to_string(i + 1);
      fs::create_symlink(next, folder.path() / name);
    }
    const bool followed = links <= 40;
    const std::string keys = followed ? " ey" : "{ENTER}{ENTER} ey{SNAP:message.png}{ENTER}";
    const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {}, {{"KOR_KEYS", keys}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string saved = folder.read("saved.def");
    if (followed) {
      EXPECT_NE(saved.find("\r\nMaxAverages=2\r\n"), std::string::npos) << saved;
      EXPECT_NE(saved.find("\r\nY-AxisType=Logarithmic\r\n"), std::string::npos) << saved;
    } else {
      EXPECT_EQ(saved, old);
      EXPECT_TRUE(commandLineShows(korvanSnapshot(folder, "message.png"),
                                   "KORVAN.DEF could not be written! Continue with <RETURN>"));
    }
    EXPECT_TRUE(fs::is_symlink(folder.path() / "KORVAN.DEF"));
    for (int i = 2; i <= links; ++i)
      EXPECT_TRUE(fs::is_symlink(folder.path() / ("link" + std::to_string(i)))) << i;
    EXPECT_EQ(besideFilesIn(folder.path()), Names{});
  }
}

}  // namespace
