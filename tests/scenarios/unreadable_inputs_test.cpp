// What the programs do with inputs that no honest user gives them: files
// that never end or are no files, links in place of their files, a sound
// file header out of all bounds, and a console nobody reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/scenarios/korset_run.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/fifo_capture.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/common/program_run.h"
#include "tests/support/common/wav_bytes.h"

namespace {

namespace fs = std::filesystem;

// The BLASTER value given to KORSET in the last test. The file expected from it is
// blasterEnvText(0x220, 0x220, 4.05, 1, 5), so the two must change together.
const char* const fullVariable = "A220 D1 H5 I5 M220 P330 T6";
// Start-up without KORVAN.DEF (its message wants RETURN), the info box, then
// Exit without saving.
const char* const startWithoutSettingsAndExit = "{ENTER}{ENTER} en";

// Folder and keys decide the run: the program finds its files in folder and takes its key presses
// from keys. A test that needs an input signal passes its own card text, as the sound file test
// does.
ProgramResult runKorvan(const WorkFolder& folder, const std::string& keys,
                        const std::string& card = "sb16") {
  return runProgramIn(folder, KORVAN_BIN, {}, {{"KOR_KEYS", keys}, {"KOR_CARD", card}});
}

// Makes name in folder something that never ends when read: a FIFO without
// a writer, or a link to a device.
void makeEndless(const WorkFolder& folder, const std::string& name, bool fifo) {
  const fs::path path = folder.path() / name;
  // Opening a FIFO for reading normally blocks until a writer comes, while /dev/zero opens at once
  // and delivers zero bytes without end. A program can hang on either, so most tests try both.
  if (fifo) {
    // A failed assertion returns from this helper only; the calling test runs on.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  } else {
    fs::create_symlink("/dev/zero", path);
  }
}

TEST(UnreadableInputs, AnEndlessSettingsFileCountsAsNoneAtAll) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    WorkFolder folder;
    // A good card file, so that KORVAN.DEF is the only input in question.
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    makeEndless(folder, "KORVAN.DEF", fifo);
    const ProgramResult result = runKorvan(folder, startWithoutSettingsAndExit);
    EXPECT_EQ(result.exitCode, 0) << result.err;
  }
}

// Unlike a missing KORVAN.DEF, a missing card file ends the program: exit code 1 and a message on
// standard output.
TEST(UnreadableInputs, AnEndlessCardSettingsFileIsNotFound) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "link to /dev/zero");
    WorkFolder folder;
    makeEndless(folder, "BLASTER.ENV", fifo);
    const ProgramResult result = runKorvan(folder, startWithoutSettingsAndExit);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.out.find("File BLASTER.ENV not found! Please run program KORSET first!"),
              std::string::npos)
        << result.out;
  }
}

TEST(UnreadableInputs, AnEndlessListOrDataFileGivesKorpickNothingToChoose) {
  WorkFolder folder;
  makeEndless(folder, "octlist", true);
  ProgramResult result = runProgramIn(folder, KORPICK_BIN, {}, {{"KOR_KEYS", "{ENTER}"}});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, the two
  // f's would be read as part of \xb6.
  EXPECT_NE(result.out.find("nicht \xc3\xb6"
                            "ffnen"),
            std::string::npos)
      << result.out;

  // Here the list itself is readable and the one file it names is endless, so the failure comes a
  // step later and has another message.
  WorkFolder named;
  named.write("octlist", "ENDLESS.OCT\r\n");
  makeEndless(named, "ENDLESS.OCT", false);
  result = runProgramIn(named, KORPICK_BIN, {}, {{"KOR_KEYS", "{ENTER}"}});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_NE(result.out.find("Keine g\xc3\xbcltigen Datens\xc3\xa4tze"), std::string::npos)
      << result.out;
}

// A FIFO in place of a spectrum file is written into as a shell redirection
// would when someone reads it, and refused with the writer's message when
// nobody does; it stays a FIFO either way.
TEST(UnreadableInputs, ASpectrumFileThatIsAFifoIsWrittenIntoAfterAsking) {
  for (bool read : {true, false}) {
    SCOPED_TRACE(read ? "read" : "nobody reads");
    WorkFolder folder;
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=2\r\n");
    const fs::path fifo = folder.path() / "ROOM.OCT";
    std::optional<FifoCapture> reader;
    if (read)
      reader.emplace(fifo);
    else
      makeEndless(folder, "ROOM.OCT", true);
    // The y answers the question about the existing ROOM.OCT, and the title follows. With no
    // reader the error message then stands on screen, so it is snapped before {ENTER} dismisses
    // it.
    const std::string keys = " s{WAIT:1000}fsroom{ENTER}yLiving room{ENTER}" +
                             std::string(read ? "" : "{SNAP:message.png}{ENTER}") + "en";
    const ProgramResult result = runProgramIn(
        folder, KORVAN_BIN, {}, {{"KOR_KEYS", keys}, {"KOR_CARD", "sb16 line=sine:1000:0.3"}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Writing a new file and renaming it to ROOM.OCT would leave a regular file here.
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    if (read) {
      EXPECT_TRUE(reader->take().starts_with(
          "#This file contains data created by KORVAN.EXE\r\nTitle\tLiving room\r\n"));
    } else {
      EXPECT_TRUE(commandLineShows(korvanSnapshot(folder, "message.png"),
                                   "File ROOM.OCT cannot be written! Continue with <RETURN>"));
    }
    EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
  }
}

// The folder holds no BLASTER.ENV, which by itself ends in exit code 1; the 2 expected here shows
// that the key script is refused first.
TEST(UnreadableInputs, AnEndlessKeyScriptIsABadKeyScript) {
  WorkFolder folder;
  const ProgramResult result = runKorvan(folder, "@/dev/zero");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("/dev/zero is not a regular file"), std::string::npos) << result.err;
}

TEST(UnreadableInputs, ASoundFileClaimingAHundredMegahertzIsRefusedAtStart) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  // The 4400 samples are ordinary; only the rate in the header is absurd. At 100000000 Hz they
  // would last 44 microseconds.
  folder.write("fast.wav", wavBytes(100000000, 1, std::vector<std::int16_t>(4400, 100)));
  const std::string path = (folder.path() / "fast.wav").string();
  const ProgramResult result =
      runKorvan(folder, startWithoutSettingsAndExit, "sb16 line=file:" + path);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("100000000 Hz"), std::string::npos) << result.err;
}

TEST(UnreadableInputs, SavedSettingsGoThroughALinkToTheSharedFile) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  fs::create_directories(folder.path() / "shared");
  folder.write("shared/KORVAN.DEF", "MaxAverages=4\r\n");
  // A relative link target is resolved from the link's own folder, so this leads to
  // shared/KORVAN.DEF.
  fs::create_symlink(fs::path("shared") / "KORVAN.DEF", folder.path() / "KORVAN.DEF");
  const ProgramResult result = runKorvan(folder, " ey");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Renaming a new file over KORVAN.DEF would replace the link and leave the shared file as it
  // was.
  EXPECT_TRUE(fs::is_symlink(folder.path() / "KORVAN.DEF"));
  const std::string saved = folder.read("shared/KORVAN.DEF");
  // MaxAverages=4 shows that the setting was read through the link and kept. The heading was not
  // in the file written above, so finding it proves that the program wrote the shared file anew.
  EXPECT_NE(saved.find("MaxAverages=4\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("#This file contains the default values"), std::string::npos) << saved;
}

TEST(UnreadableInputs, KorsetWritesItsFileWhenNobodyReadsItsConsole) {
  WorkFolder folder;
  // head leaves after ten bytes; every later console write meets a closed pipe.
  folder.write("run.sh", "KOR_CARD=sb16 KOR_CLOCK=fast KOR_DISPLAY=headless BLASTER='" +
                             std::string(fullVariable) + "' KOR_KEYS=' y' '" + KORSET_BIN +
                             "' | head -c 10 >/dev/null\nexit ${PIPESTATUS[0]}\n");
  // It has to be bash: PIPESTATUS is no part of plain sh, and the pipeline's own status would be
  // that of head, not KORSET's. The empty KOR_SCREEN takes that variable out of the environment.
  const ProgramResult result = runProgramIn(folder, "bash", {"run.sh"}, {{"KOR_SCREEN", ""}});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(folder.read("BLASTER.ENV"), blasterEnvText(0x220, 0x220, 4.05, 1, 5));
}

}  // namespace
