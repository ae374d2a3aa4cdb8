// KORSET's last question: BLASTER.ENV written, not written, or not writable.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/scenarios/korset_run.h"

namespace {

const char* const fullVariable = "A220 D1 H5 I5 M220 P330 T6";

// No, or keys that run out while the question waits on its row, leave the
// folder without the file.
TEST(KorsetFile, NoLeavesTheFolderWithoutTheFile) {
  struct Case {
    const char* keys;
    int exitCode;
    const char* lastRow;
  };
  const Case cases[] = {{" n", 0, "File BLASTER.ENV (needed by KORVAN) NOT created!"},
                        {" ", 3, "Create file BLASTER.ENV with current findings [Y/N] ?"}};
  for (const Case& test : cases) {
    WorkFolder folder;
    const ProgramResult result = runKorset(folder, "sb16", fullVariable, test.keys);
    EXPECT_EQ(result.exitCode, test.exitCode) << result.err;
    EXPECT_EQ(result.screenRows()[23], screenLine(test.lastRow)) << test.keys;
    EXPECT_FALSE(folder.exists("BLASTER.ENV")) << test.keys;
  }
}

TEST(KorsetFile, OtherKeysAtThePromptChangeNothing) {
  WorkFolder folder;
  // An extended key at the first wait is one key; at the prompt letters,
  // digits and extended keys are passed over until y comes.
  const ProgramResult result = runKorset(folder, "sb16", fullVariable, "{F1}xq1{F1}{ENTER}Y");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.screenRows()[23], screenLine("File BLASTER.ENV (needed by KORVAN) created!"));
  EXPECT_EQ(folder.read("BLASTER.ENV"), blasterEnvText(0x220, 0x220, 4.05, 1, 5));
}

TEST(KorsetFile, YesReplacesAnOlderFile) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x240, 0x240, 3.02, 3, 8));
  const ProgramResult result = runKorset(folder, "sb16", fullVariable, " Y");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(folder.read("BLASTER.ENV"), blasterEnvText(0x220, 0x220, 4.05, 1, 5));
}

TEST(KorsetFile, AFileThatCannotBeCreatedIsReportedWithExitCodeOne) {
  WorkFolder folder;
  // A folder of that name: the file can be neither created nor renamed over it.
  std::filesystem::create_directory(folder.path() / "BLASTER.ENV");
  const ProgramResult result = runKorset(folder, "sb16", fullVariable, " y");
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.screenRows()[23],
            screenLine("File BLASTER.ENV could NOT be written (disk full or read-only?)!"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "BLASTER.ENV"));
  // Nothing half-written is left beside it (the run's own files aside).
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name[0] != '.' && name.rfind("screen.txt", 0) != 0) ++entries;
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
