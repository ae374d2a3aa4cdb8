#include "platform/dos_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/common/work_folder.h"

namespace {

namespace fs = std::filesystem;

class DosName : public ::testing::Test {
 protected:
  void create(const std::vector<std::string>& names) const {
    for (const std::string& name : names) std::ofstream(folder / name) << name;
  }
  WorkFolder scratch;
  const fs::path folder = scratch.path();
};

TEST_F(DosName, ExactNameFirstThenTheOneMatchIgnoringCase) {
  const struct {
    std::vector<std::string> files;
    std::string asked, found;  // found empty: the name as asked
  } cases[] = {
      {{"A.OCT"}, "A.OCT", ""},
      {{"A.OCT"}, "a.oct", "A.OCT"},
      {{"levtab16.cal"}, "LEVTAB16.CAL", "levtab16.cal"},
      {{"Blaster.Env", "OTHER"}, "BLASTER.ENV", "Blaster.Env"},
      {{"a.oct", "A.OCT"}, "a.oct", ""},  // the exact one of several
      {{"a.oct", "A.OCT"}, "A.Oct", ""},  // several, none exact: none
      {{"AB.OCT"}, "A.OCT", ""},          // no match at all
      {{"A.OCT.BAK"}, "a.oct", ""},       // the whole name must match
      {{"\x8E.OCT"}, "\x84.OCT", ""},     // only the letters A to Z fold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    fs::remove_all(folder);
    fs::create_directories(folder);
    create(c.files);
    const std::string asked = (folder / c.asked).string();
    const std::string expected = c.found.empty() ? asked : (folder / c.found).string();
    EXPECT_EQ(dosFileName(asked), expected);
  }
}

TEST_F(DosName, BareNameIsLookedUpInTheCurrentFolder) {
  create({"Octlist"});
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  EXPECT_EQ(dosFileName("octlist"), "Octlist");
  EXPECT_EQ(dosFileName("missing"), "missing");
  fs::current_path(before);
  // A folder that does not exist finds nothing and keeps the name.
  EXPECT_EQ(dosFileName((folder / "none" / "a.oct").string()),
            (folder / "none" / "a.oct").string());
}

}  // namespace
