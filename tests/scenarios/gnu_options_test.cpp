// The options every program answers as a Linux program beside its DOS ones:
// --help and --version, and the refusal of any other "--" argument. They
// come before anything else: no card, no key script, no file is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/suite_version.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/screen_text.h"

namespace {

struct Program {
  const char* binary;
  const char* command;
};
const Program programs[] = {{KORVAN_BIN, "korvan"},
                            {KORSET_BIN, "korset"},
                            {KORPICK_BIN, "korpick"},
                            {KORSHOW_BIN, "korshow"},
                            {KOR_BUILD_DIR "/KORSHOW", "korshow"}};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

// Even a broken environment leaves them answered: nothing else is set up.
ProgramResult run(const WorkFolder& folder, const char* binary,
                  const std::vector<std::string>& args) {
  return runProgramIn(folder, binary, args, {{"KOR_KEYS", ""}, {"KOR_CARD", "sb99"}}, 30);
}

TEST(GnuOptions, HelpPrintsTheUsageAndWhereTheManualIs) {
  for (const Program& program : programs) {
    WorkFolder folder;
    const ProgramResult result = run(folder, program.binary, {"--help"});
    EXPECT_EQ(result.exitCode, 0) << program.binary << result.err;
    EXPECT_EQ(result.err, "") << program.binary;
    EXPECT_EQ(result.out.rfind(std::string("Usage: ") + program.command, 0), 0u) << result.out;
    for (const char* part : {"--help", "--version", "KOR_KEYS", "Exit codes"})
      EXPECT_TRUE(contains(result.out, part)) << program.binary << " lacks " << part;
    EXPECT_TRUE(contains(result.out, std::string("man ") + program.command)) << result.out;
    EXPECT_FALSE(folder.exists("screen.txt")) << program.binary << ": the program ran";
  }
}

TEST(GnuOptions, VersionIsOneLineOfNameAndVersion) {
  for (const Program& program : programs) {
    WorkFolder folder;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"-b8", "--version", "--help"}}) {
      const ProgramResult result = run(folder, program.binary, args);
      EXPECT_EQ(result.exitCode, 0) << program.binary << result.err;
      EXPECT_EQ(result.out, std::string(program.command) + " " + KOR_SUITE_VERSION + "\n");
    }
  }
}

TEST(GnuOptions, AnyOtherDoubleDashArgumentIsRefusedWithExitCode2) {
  for (const Program& program : programs) {
    for (const char* option : {"--bogus", "--hel", "--help=all", "--VERSION"}) {
      WorkFolder folder;
      const ProgramResult result = run(folder, program.binary, {"-b8", option, "--help"});
      EXPECT_EQ(result.exitCode, 2) << program.binary << " " << option;
      EXPECT_EQ(result.out, "") << program.binary << " " << option;
      EXPECT_EQ(lineCount(result.err), 1) << result.err;
      EXPECT_TRUE(contains(result.err, std::string("'") + option + "'")) << result.err;
      EXPECT_TRUE(contains(result.err, std::string(program.command) + " --help")) << result.err;
    }
  }
}

// After a bare "--" nothing is an option any more: KORVAN starts as it would
// without the arguments (here it finds no BLASTER.ENV).
TEST(GnuOptions, ABareDoubleDashEndsThem) {
  WorkFolder folder;
  const ProgramResult result =
      runProgramIn(folder, KORVAN_BIN, {"--", "--help", "--bogus"}, {{"KOR_KEYS", "a"}});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_EQ(result.out.find("Usage:"), std::string::npos);
  EXPECT_EQ(withoutTrailingBlanks(result.screenRows()[0]),
            "File BLASTER.ENV not found! Please run program KORSET first!");
}

// The DOS options keep their meaning beside them: ? and -? show the option
// help screen (exit code 1), unknown letters are passed over as always.
TEST(GnuOptions, DosOptionsKeepTheirMeaning) {
  for (const char* option : {"?", "-?", "/?"}) {
    WorkFolder folder;
    const ProgramResult result = runProgramIn(folder, KORVAN_BIN, {option}, {{"KOR_KEYS", "a"}});
    EXPECT_EQ(result.exitCode, 1) << option;
    EXPECT_EQ(withoutTrailingBlanks(result.screenRows()[0]),
              "Parameters may be passed over to the program in the form:")
        << option;
  }
  // Letters it does not know, values out of range and a bare "--" are
  // passed over; /b16 and the w3 after "--" still reach the screen.
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "MaxAverages=8\r\n");
  const ProgramResult result =
      runProgramIn(folder, KORVAN_BIN, {"-q", "/b16", "-b3", "-f48", "--", "w3"},
                   {{"KOR_KEYS", " {SNAP:first.png}en"}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(panelShows(korvanSnapshot(folder, "first.png"), 400, 463, 30,
                         "BlkSize=16384   Blackman-Window"));
}

}  // namespace
