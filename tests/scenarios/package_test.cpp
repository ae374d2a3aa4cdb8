// scripts/package as a packager runs it: on a checkout of the last commit in
// a private folder (mode 0700, which lintian's user cannot enter) and on
// another checkout of it elsewhere. Both give the same bytes; the programs
// carry all of Debian's hardening; lintian finds nothing to warn about.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenarios/installed_prefix.h"
#include "tests/support/common/program_run.h"

namespace {

namespace fs = std::filesystem;

// The one .deb in folder, or an empty path.
fs::path packageIn(const fs::path& folder) {
  if (!fs::is_directory(folder)) return {};
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".deb") return entry.path();
  return {};
}

TEST(Package, BuildsFromAPrivateFolderHardenedCleanAndTheSameFromEveryCheckout) {
  for (const char* tool :
       {"git", "cpack", "dpkg-deb", "dpkg-buildflags", "lintian", "hardening-check", "readelf"})
    SKIP_WITHOUT(tool);
  WorkFolder origin;
  const ProgramResult isCheckout =
      runProgramIn(origin, toolPath("git"), {"-C", KOR_SOURCE_DIR, "rev-parse", "HEAD"}, {});
  if (isCheckout.exitCode != 0) GTEST_SKIP() << "the source is no git checkout";

  // Two checkouts of the commit: one in a private folder, one in an open one.
  WorkFolder privateFolder, openFolder;
  ASSERT_EQ(chmod(privateFolder.path().c_str(), 0700), 0);
  ASSERT_EQ(chmod(openFolder.path().c_str(), 0755), 0);
  const std::vector<const WorkFolder*> folders = {&privateFolder, &openFolder};
  for (const WorkFolder* folder : folders) {
    const ProgramResult cloned = runProgramIn(
        *folder, toolPath("git"),
        {"clone", "--quiet", "--no-hardlinks", KOR_SOURCE_DIR, (folder->path() / "src").string()},
        {});
    ASSERT_EQ(cloned.exitCode, 0) << cloned.err;
  }
  ProgramResult built[2];
  {
    std::vector<std::thread> builds;
    for (int k = 0; k < 2; ++k)
      builds.emplace_back([&, k] {
        const fs::path source = folders[k]->path() / "src";
        built[k] = runProgramIn(*folders[k], (source / "scripts/package").string(), {},
                                {{"SOURCE_DATE_EPOCH", ""}}, 280);
      });
    for (std::thread& build : builds) build.join();
  }
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(built[k].exitCode, 0) << built[k].out << built[k].err;
    // lintian --pedantic ran on it: no warning, no error, nothing of hardening.
    for (const char* said : {"W: ", "E: ", "hardening"})
      EXPECT_EQ(built[k].out.find(said), std::string::npos) << said << built[k].out;
  }
  const fs::path first = packageIn(privateFolder.path() / "src/build");
  const fs::path second = packageIn(openFolder.path() / "src/build");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(first.filename(), second.filename());
  EXPECT_TRUE(fileText(first) == fileText(second)) << "two builds of one commit differ";

  // Only the programs were built: no test or benchmark in the package's build.
  const fs::path build = privateFolder.path() / "src/build-package";
  EXPECT_TRUE(fs::exists(build / "korvan"));
  EXPECT_FALSE(fs::exists(build / "tests"));
  EXPECT_FALSE(fs::exists(build / "bench"));

  const ProgramResult unpacked =
      runProgramIn(privateFolder, toolPath("dpkg-deb"),
                   {"-x", first.string(), (privateFolder.path() / "root").string()}, {});
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
  const fs::path root = privateFolder.path() / "root";
  EXPECT_TRUE(fs::exists(root / "usr/share/doc/korvan-suite/README.md.gz"));
  EXPECT_FALSE(fs::exists(root / "usr/share/doc/korvan-suite/README.md"));
  EXPECT_FALSE(fs::exists(root / "usr/share/doc/korvan-suite/LICENSE"));
  EXPECT_TRUE(fs::exists(root / "usr/share/lintian/overrides/korvan-suite"));
  for (const char* program : {"korvan", "korset", "korpick", "korshow"}) {
    SCOPED_TRACE(program);
    const std::string path = (root / "usr/bin" / program).string();
    const ProgramResult checked =
        runProgramIn(privateFolder, toolPath("hardening-check"), {path}, {});
    for (const char* feature :
         {"Position Independent Executable: yes", "Stack protected: yes",
          "Fortify Source functions: yes", "Read-only relocations: yes", "Immediate binding: yes"})
      EXPECT_NE(checked.out.find(feature), std::string::npos) << feature << checked.out;
    const ProgramResult sections =
        runProgramIn(privateFolder, toolPath("readelf"), {"-S", "-W", path}, {});
    EXPECT_EQ(sections.out.find(" .comment "), std::string::npos);
    EXPECT_EQ(sections.out.find(" .debug_info "), std::string::npos);
  }
}

}  // namespace
