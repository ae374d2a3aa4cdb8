// The data file check that the settings file and the data files share.
#include <cstring>

#include "analyser/modes/data_file_check.h"
#include "analyser/screen_layout.h"
#include "analyser/text_fields.h"
#include "platform/keyboard.h"
#include "tests/support/analyser/plain_menu_keys.h"
#include "tests/support/modes/folder_fixture.h"
#include "tests/support/platform/screen_text.h"

namespace {

// A test may stop with the data file still open, so it is closed before the base class does its
// own tear-down.
class DataFileCheck : public AnalyserFolderTest {
 protected:
  void TearDown() override {
    closeDataFile();
    AnalyserFolderTest::TearDown();
  }
  static std::string commandLineText() { return readScreenText(80, 479, 69, accentColor); }
};

TEST_F(DataFileCheck, ExistingFileIsLeftOpenWithoutAMessage) {
  folder.write("ROOM.OCT", "first line\r\n");
  // Any message would be written over this field, so finding it unchanged proves that none
  // appeared.
  showField(80, 479, 69, "before");
  keys("Z");
  EXPECT_EQ(checkDataFileToRead("ROOM.OCT"), 1);
  ASSERT_NE(currentDataFile, nullptr);
  char line[40] = {};
  ASSERT_NE(std::fgets(line, sizeof line, currentDataFile), nullptr);
  EXPECT_STREQ(line, "first line\r\n");
  EXPECT_EQ(commandLineText().substr(0, 7), "before ");
  EXPECT_EQ(readKeyByte(), 'Z');  // no key was read
  closeDataFile();
  EXPECT_EQ(currentDataFile, nullptr);
}

TEST_F(DataFileCheck, MissingFileIsReportedUntilReturn) {
  // The wait passes over 'n' and 'y' and ends at RETURN only, which leaves the Z for the last
  // check.
  keys("ny{ENTER}Z");
  EXPECT_EQ(checkDataFileToRead("NOISE.OCT"), 0);
  EXPECT_EQ(currentDataFile, nullptr);
  EXPECT_EQ(commandLineText().substr(0, 50), "File NOISE.OCT not found! Continue with <RETURN>  ");
  EXPECT_EQ(readKeyByte(), 'Z');
}

// A result of 0 lets the caller write and 1 forbids it. With "xyZ" the x is ignored, y answers yes
// and gives 0, and Z stays unread; "xNZ" gives 1 in the same way. Either case of the letter
// counts.
TEST_F(DataFileCheck, ExistingFileIsOverwrittenOnlyOnYes) {
  folder.write("ROOM.OCT", "old");
  struct Case {
    const char* keys;
    std::int16_t result;
  };
  for (Case c : {Case{"xyZ", 0}, Case{"YZ", 0}, Case{"nZ", 1}, Case{"xNZ", 1}}) {
    keys(c.keys);
    EXPECT_EQ(checkDataFileToWrite("ROOM.OCT", plainKeys), c.result) << c.keys;
    EXPECT_EQ(commandLineText().substr(0, 40), "File ROOM.OCT already exists! Overwrite ");
    EXPECT_EQ(readKeyByte(), 'Z');
    useKeyScript("");
  }
  // Even after a yes the old content is intact: the check only asks, and does not empty the file.
  EXPECT_EQ(folder.read("ROOM.OCT"), "old");
}

TEST_F(DataFileCheck, NewFileNeedsNoQuestion) {
  keys("Z");
  EXPECT_EQ(checkDataFileToWrite("NEW.OCT", plainKeys), 0);
  EXPECT_EQ(readKeyByte(), 'Z');
  // A free name gives 0 at once, but the check does not create the file.
  EXPECT_FALSE(folder.exists("NEW.OCT"));
}

}  // namespace
