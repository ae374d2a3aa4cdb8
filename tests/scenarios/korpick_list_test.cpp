// KORPICK reading octlist and the files it names.
#include <gtest/gtest.h>

#include "tests/scenarios/korpick_fixture.h"

namespace {

using namespace korpick;

// Each message is compared as the whole of row 1, so a change in its wording or its umlauts fails
// the tests that use it.
const std::string noListMessage = "Kann Datei OCTLIST nicht öffnen. Weiter mit beliebiger Taste.";
const std::string noDataSetMessage =
    "Keine gültigen Datensätze gefunden! Weiter mit beliebiger Taste.";

// There are two ways to have nothing to choose: octlist is absent, or it names only files that are
// turned down. Both are tried with an ordinary and an extended key, as either must end the wait.
TEST(KorpickList, NothingToChooseShowsItsMessageWaitsForAKeyAndEndsWith1) {
  const struct {
    const char* what;
    bool withList;
    const char* keys;
    std::string message;
  } cases[] = {
      {"no octlist", false, "x", noListMessage},
      {"no octlist, extended key", false, "{F1}", noListMessage},
      {"no valid file", true, "x", noDataSetMessage},
      {"no valid file, extended key", true, "{DOWN}", noDataSetMessage},
  };
  for (const auto& c : cases) {
    WorkFolder folder;
    if (c.withList) {
      // The title line is well formed; only the program named in the first line differs, and that
      // alone rules the file out.
      folder.write("OTHER.OCT",
                   "#This file contains data created by SOMETHING.EXE\r\nTitle\tx\r\n");
      folder.write("octlist", listOf({"MISSING.OCT", "OTHER.OCT"}));
    }
    const ProgramResult result = run(folder, c.keys);
    EXPECT_EQ(result.exitCode, 1) << c.what << ": " << result.err;
    const auto screen = rows(result);
    EXPECT_EQ(screen[1], c.message) << c.what;
    // Blank rows down to 25 show that neither the list nor the key help is drawn around the
    // message.
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(screen[row], "") << c.what;
    EXPECT_FALSE(folder.exists("disp.bat"));
    // The message waits for a key: without one the keys run out.
    EXPECT_EQ(run(folder, "").exitCode, 3) << c.what;
  }
}

// Of the twelve lines in octlist four give an entry. The valid files stand between the others, so
// a skipped file must neither leave a blank row nor end the reading, and the list order is kept.
TEST(KorpickList, FilesThatAreNoDataSetsAreLeftOutSilently) {
  WorkFolder folder;
  const std::string h = header;
  folder.write("EMPTY.OCT", "");
  folder.write("OTHER.OCT", "#This file contains data created by OTHER.EXE\r\nTitle\tx\r\n");
  folder.write("NOTITLE.OCT", h + "\r\nName\tx\r\n");
  folder.write("TITLES.OCT", h + "\r\nTitles\tx\r\n");
  folder.write("ONELINE.OCT", h + "\r\n");
  folder.write("SPACED.OCT", " " + h + "\r\nTitle\tx\r\n");
  folder.write("GOOD1.OCT", dataFile("Eins"));
  folder.write("LF.OCT", h + "\nTitle\tZwei\n");
  // An empty title is still a title: the file is listed with its name alone, unlike NOTITLE.OCT,
  // which lacks the line.
  folder.write("EMPTYT.OCT", h + "\r\nTitle\t\r\n");
  folder.write("GOOD3.OCT", dataFile("Drei"));
  folder.write("octlist", listOf({"MISSING.OCT", "EMPTY.OCT", "GOOD1.OCT", "OTHER.OCT",
                                  "NOTITLE.OCT", "LF.OCT", "TITLES.OCT", "ONELINE.OCT", "",
                                  "SPACED.OCT", "EMPTYT.OCT", "GOOD3.OCT"}));
  // With no keys the run stops at its first wait, which leaves the list on the captured screen.
  const ProgramResult result = run(folder, "");
  const auto screen = rows(result);
  EXPECT_EQ(screen[3], entryRow("GOOD1.OCT", "Eins"));
  EXPECT_EQ(screen[4], entryRow("LF.OCT", "Zwei"));
  EXPECT_EQ(screen[5], entryRow("EMPTYT.OCT", ""));
  EXPECT_EQ(screen[6], entryRow("GOOD3.OCT", "Drei"));
  EXPECT_EQ(screen[7], "");
  // Silently means on stderr as well: no file name may turn up there.
  EXPECT_EQ(result.err.find("OCT"), std::string::npos) << result.err;
}

// A name counts only once its line has ended. "A.OCT\r\nB.OCT" therefore lists A.OCT alone, and
// "A.OCT" by itself lists nothing and leads to the message.
TEST(KorpickList, LineEndsOfOctlist) {
  const struct {
    const char* what;
    std::string list;
    int listed;
  } cases[] = {
      {"CR LF", "A.OCT\r\nB.OCT\r\n", 2},
      {"LF alone", "A.OCT\nB.OCT\n", 2},
      {"last line without a line end", "A.OCT\r\nB.OCT", 1},
      {"only line without a line end", "A.OCT", 0},
  };
  for (const auto& c : cases) {
    WorkFolder folder;
    folder.write("A.OCT", dataFile("a"));
    folder.write("B.OCT", dataFile("b"));
    folder.write("octlist", c.list);
    // The x answers the message in the case without entries; where a list is shown it is ignored
    // and the keys run out.
    const ProgramResult result = run(folder, "x");
    const auto screen = rows(result);
    if (c.listed == 0) {
      EXPECT_EQ(screen[1], noDataSetMessage) << c.what;
      continue;
    }
    EXPECT_EQ(screen[3], entryRow("A.OCT", "a")) << c.what;
    EXPECT_EQ(screen[4], c.listed == 2 ? entryRow("B.OCT", "b") : "") << c.what;
  }
}

TEST(KorpickList, AnOverlongLineIsOneNameThatDoesNotSpillIntoTheNext) {
  WorkFolder folder;
  folder.write("A.OCT", dataFile("a"));
  folder.write("B.OCT", dataFile("b"));
  // Cut at the slot, what is left of the line would read "B.OCT".
  folder.write("octlist", std::string(254, 'x') + "B.OCT\r\nA.OCT\r\n");
  const ProgramResult result = run(folder, "");
  EXPECT_EQ(rows(result)[3], entryRow("A.OCT", "a"));
  // Had the tail become a name of its own, B.OCT would take row 3 and push A.OCT down to row 4.
  EXPECT_EQ(rows(result)[4], "");
}

// The longest name the system allows is listed and picked like any other:
// on screen and in disp.bat as far as their fields hold it.
TEST(KorpickList, ANameOf255BytesIsListedAndPicked) {
  WorkFolder folder;
  // 251 letters and the four characters of ".OCT" make 255.
  const std::string name = std::string(251, 'L') + ".OCT";
  folder.write(name, dataFile("lang"));
  folder.write("octlist", listOf({name}));
  const ProgramResult result = run(folder, " {ENTER}");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(folder.read("disp.bat"), "KORSHOW   " + std::string(12, 'L'));
  // A second run without keys is needed to see the row, because a finished selection clears the
  // screen.
  EXPECT_EQ(rows(run(folder, ""))[3], entryRow(name, "lang"));
}

TEST(KorpickList, AHundredValidFilesListTheFirst80) {
  WorkFolder folder;
  writeNumberedFiles(folder, 100);
  // Twenty presses more than there are files to reach: the cursor must stop on entry 80, which is
  // then marked.
  const ProgramResult result = run(folder, repeat("{DOWN}", 100) + " {ENTER}");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(folder.read("disp.bat"), "KORSHOW   F080.OCT    ");
  const ProgramResult end = run(folder, repeat("{DOWN}", 100));
  // The window has 21 rows, so with entry 80 on row 23 the top row holds entry 80 - 20 = 60.
  EXPECT_EQ(rows(end)[3], entryRow("F060.OCT", "Messung 60"));
  EXPECT_EQ(rows(end)[23], entryRow("F080.OCT", "Messung 80"));
  EXPECT_EQ(attributeRow(end, 23).substr(0, 2), "RR");
}

}  // namespace
