// The suite as `cmake --install` puts it into a prefix: every file in its
// place, the installed programs run from another folder with only the
// prefix on the PATH, and the installed manual pages, desktop entries and
// metainfo pass the desktop's own checkers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/suite_version.h"
#include "tests/scenarios/installed_prefix.h"
#include "tests/support/common/program_run.h"

namespace {

namespace fs = std::filesystem;

// Adds two ways of launching to the shared prefix: run for the installed programs, check for the
// system's tools that judge installed files. The prefix is installed once for all the tests here,
// so each works in a folder of its own and leaves the prefix as it was.
class InstalledSuite : public InstalledPrefixTest {
 protected:
  // An installed program run in folder with the prefix alone on the PATH
  // (and the system's folders, for sh).
  static ProgramResult run(const WorkFolder& folder, const std::string& program,
                           const std::vector<std::string>& args, const std::string& keys) {
    return runProgramIn(
        folder, at("bin/" + program).string(), args,
        {{"KOR_KEYS", keys}, {"PATH", at("bin").string() + ":/usr/bin:/bin"}, {"KOR_SCREEN", ""}});
  }

  // The tool is looked up on the test's own PATH, and toolPath gives an empty string when it is
  // missing, so callers go through SKIP_WITHOUT first. With cat as its pager man writes straight
  // to the output, and the fixed width keeps its line breaks independent of any terminal.
  static ProgramResult check(const std::string& tool, const std::vector<std::string>& args) {
    WorkFolder folder;
    return runProgramIn(folder, toolPath(tool), args, {{"MANPAGER", "cat"}, {"MANWIDTH", "80"}});
  }
};

TEST_F(InstalledSuite, EveryFileIsInItsPlace) {
  const char* const files[] = {"bin/korvan",
                               "bin/korset",
                               "bin/korpick",
                               "bin/korshow",
                               "share/man/man1/korvan.1.gz",
                               "share/man/man1/korset.1.gz",
                               "share/man/man1/korpick.1.gz",
                               "share/man/man1/korshow.1.gz",
                               "share/doc/korvan-suite/README.md.gz",
                               "share/doc/korvan-suite/copyright",
                               "share/doc/korvan-suite/changelog.gz",
                               "share/lintian/overrides/korvan-suite",
                               "share/applications/org.korvansuite.korvan.desktop",
                               "share/applications/org.korvansuite.korshow.desktop",
                               "share/mime/packages/korvan-suite.xml",
                               "share/icons/hicolor/scalable/apps/korvan.svg",
                               "share/metainfo/org.korvansuite.korvan.metainfo.xml"};
  for (const char* file : files) EXPECT_TRUE(fs::is_regular_file(at(file))) << file;
  for (const char* program :
       {"bin/korvan", "bin/korset", "bin/korpick", "bin/korshow",
        "libexec/korvan-suite/korvan-desktop", "libexec/korvan-suite/korshow-desktop"}) {
    const fs::perms perms = fs::status(at(program)).permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << program;
  }
  // The names disp.bat and man use for KORSHOW lead to korshow's.
  EXPECT_EQ(fs::read_symlink(at("bin/KORSHOW")), "korshow");
  // The text stored in the link is compared, not the file it leads to. It is a bare name, so the
  // link still holds when the whole prefix is moved.
  EXPECT_EQ(fs::read_symlink(at("share/man/man1/KORSHOW.1.gz")), "korshow.1.gz");
}

TEST_F(InstalledSuite, ProgramsAnswerTheirVersionFromAnotherFolder) {
  WorkFolder folder;
  for (const char* program : {"korvan", "korset", "korpick", "korshow", "KORSHOW"}) {
    const ProgramResult result = run(folder, program, {"--version"}, "");
    EXPECT_EQ(result.exitCode, 0) << program << result.err;
    // Called through its upper-case link the program still answers as korshow; the other four
    // answer by the name they are called by.
    const std::string name = std::string(program) == "KORSHOW" ? "korshow" : program;
    EXPECT_EQ(result.out, name + " " + KOR_SUITE_VERSION + "\n");
  }
}

// A measurement project in a folder of its own: KORSET finds the card,
// KORVAN measures and saves, KORPICK picks, disp.bat starts KORSHOW, which
// writes its table; every file lands in the current folder.
TEST_F(InstalledSuite, AMeasurementProjectRunsInTheCurrentFolder) {
  WorkFolder folder;
  // Each step needs the files of the one before, so the steps are asserted: KORVAN ends with an
  // error without BLASTER.ENV, and the list for KORPICK names the ROOM.OCT that KORVAN saves.
  ASSERT_EQ(run(folder, "korset", {}, "{ENTER}y").exitCode, 0);
  ASSERT_TRUE(folder.exists("BLASTER.ENV"));
  // Started without run, because KORVAN needs KOR_CARD as well. The key script waits between
  // starting the measurement and saving it, so that there is data to save.
  const ProgramResult measured =
      runProgramIn(folder, at("bin/korvan").string(), {"-o3"},
                   {{"KOR_KEYS", "{ENTER}{ENTER} s{WAIT:2000}fsROOM{ENTER}Room{ENTER}ey"},
                    {"KOR_CARD", "sb16 line=sine:1000:0.3"},
                    {"PATH", at("bin").string() + ":/usr/bin:/bin"}});
  ASSERT_EQ(measured.exitCode, 0) << measured.err;
  EXPECT_TRUE(folder.exists("KORVAN.DEF"));
  // The -o3 given above comes back as 1/3 in the saved file, which shows that the option reached
  // the measurement.
  ASSERT_NE(folder.read("ROOM.OCT").find("Octave resolution\t1/3"), std::string::npos);
  folder.write("octlist", "ROOM.OCT\r\n");
  ASSERT_EQ(run(folder, "korpick", {}, " {ENTER}").exitCode, 0);
  // The test does not write disp.bat itself. The shell finds KORSHOW through the PATH set here,
  // and KOR_KEYS reaches it through the shell's environment.
  const ProgramResult shown = runProgramIn(
      folder, "/bin/sh", {"disp.bat"},
      {{"KOR_KEYS", "xroom{ENTER}e"}, {"PATH", at("bin").string() + ":/usr/bin:/bin"}});
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  // rfind with position 0 can match only at the very start, so this checks that the table opens
  // with its heading row, whose second column is named after the measured file.
  EXPECT_EQ(folder.read("ROOM.TXT").rfind("Frequency [Hz]\tROOM.OCT\r\n", 0), 0u);
}

TEST_F(InstalledSuite, ManualPagesFormatWithoutWarnings) {
  SKIP_WITHOUT("man");
  for (const char* program : {"korvan", "korset", "korpick", "korshow"}) {
    // With -l man formats the file given by its path, so a page of the same name installed on the
    // system cannot be shown instead.
    const ProgramResult page =
        check("man", {"--warnings", "-l", at(std::string("share/man/man1/") + program + ".1.gz")});
    EXPECT_EQ(page.exitCode, 0) << program << page.err;
    // Formatting warnings arrive on the error output, so the exit code alone would not reveal
    // them.
    EXPECT_EQ(page.err, "") << program;
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXIT STATUS",
          "EXAMPLES", "REPORTING BUGS", "SEE ALSO", "--version"})
      EXPECT_NE(page.out.find(section), std::string::npos) << program << " lacks " << section;
    EXPECT_NE(page.out.find(KOR_SUITE_VERSION), std::string::npos) << program;
  }
}

TEST_F(InstalledSuite, DesktopEntriesValidate) {
  SKIP_WITHOUT("desktop-file-validate");
  for (const char* entry : {"korvan", "korshow"}) {
    const ProgramResult result = check(
        "desktop-file-validate",
        {at(std::string("share/applications/org.korvansuite.") + entry + ".desktop").string()});
    EXPECT_EQ(result.exitCode, 0) << entry << result.out << result.err;
    // The validator can print warnings and hints and still exit with 0, so any output at all
    // counts as a failure.
    EXPECT_EQ(result.out + result.err, "") << entry;
  }
}

TEST_F(InstalledSuite, MetainfoValidates) {
  SKIP_WITHOUT("appstreamcli");
  const ProgramResult result =
      check("appstreamcli",
            {"validate", "--no-net", at("share/metainfo/org.korvansuite.korvan.metainfo.xml")});
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  std::ifstream file(at("share/metainfo/org.korvansuite.korvan.metainfo.xml"));
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The closing quote belongs to the match: for a version 1.2, an entry for 1.2.1 alone would not
  // be enough.
  EXPECT_NE(text.find(std::string("<release version=\"") + KOR_SUITE_VERSION + "\""),
            std::string::npos);
}

}  // namespace
