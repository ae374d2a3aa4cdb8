// KORSHOW shares KORVAN's spectrum-file reader and plot, never the card: no
// function of the card library may end up in its program.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "tests/support/common/program_run.h"

namespace {

// The global functions nm finds defined in file.
std::set<std::string> definedFunctions(const std::string& file) {
  WorkFolder folder;
  const ProgramResult listed = runProgramIn(folder, "/usr/bin/nm", {"--defined-only", file}, {});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  std::set<std::string> functions;
  std::istringstream lines(listed.out);
  // "ADDRESS TYPE NAME" lines, between the archive's "member.o:" headers.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string address, type, name;
    if (fields >> address >> type >> name && type == "T") functions.insert(name);
  }
  return functions;
}

TEST(KorshowBinary, CarriesNoFunctionOfTheCardLibrary) {
  const std::set<std::string> card = definedFunctions(KOR_BUILD_DIR "/libkor_soundcard.a");
  ASSERT_GT(card.count("_Z14capabilitiesOfd"), 0u) << "the card library's symbols were not read";
  for (const std::string& function : definedFunctions(KORSHOW_BIN))
    EXPECT_EQ(card.count(function), 0u) << function;
}

}  // namespace
