// KORPICK run as a user would: the screen, the marks, scrolling, disp.bat.
#include <gtest/gtest.h>

#include "tests/scenarios/korpick_fixture.h"
#include "tests/support/common/folder_listing.h"

namespace {

using namespace korpick;

// The heading belongs on row 1 and the key help on row 25; the entries have rows 3 to 23 between
// them.
const std::string heading = "Bitte wählen Sie 1 bis 6 Datensätze zur Anzeige mit KORSHOW aus:";
const std::string keyHelp =
    "Pfeiltasten: Datensatz anfahren, Leertaste: an-/abwählen, Ende mit <RETURN>";

// The rows 3..23 show entries first..first+20 of the numbered files.
void expectWindowFrom(const ProgramResult& result, int first) {
  // first counts from 0 while file names count from 1: with first = 4, row 3 must show F005.OCT
  // and row 23 F025.OCT. The folder needs at least first + 21 files, and none of those shown may
  // be marked, since entryRow expects a blank in the mark column.
  const auto screen = rows(result);
  for (int row = 3; row <= 23; ++row) {
    const int n = first + row - 3 + 1;
    EXPECT_EQ(screen[row], entryRow(numberedName(n), "Messung " + std::to_string(n)))
        << "row " << row;
  }
}

// The row whose entry is shown in reverse video.
int highlightedRow(const ProgramResult& result) {
  // Returns 0 when no row is highlighted. All 25 rows are searched, so a highlight left behind on
  // a row the cursor has moved away from is reported too.
  int found = 0;
  for (int row = 1; row <= 25; ++row) {
    if (attributeRow(result, row).find('R') != std::string::npos) {
      EXPECT_EQ(found, 0) << "two highlighted rows";
      found = row;
    }
  }
  return found;
}

TEST(KorpickSelection, OneFileIsHighlightedAndReturnWaitsForAMark) {
  WorkFolder folder;
  folder.write("SPK1.OCT", dataFile("Lautsprecher 1"));
  folder.write("octlist", listOf({"SPK1.OCT"}));

  // Without a mark RETURN must not end the program, so the run stops for want of keys and the list
  // is still on the screen to be checked.
  const ProgramResult waiting = run(folder, "{ENTER}");
  EXPECT_EQ(waiting.exitCode, 3);  // RETURN did nothing; the keys ran out
  EXPECT_NE(waiting.err.find("key script exhausted"), std::string::npos);
  EXPECT_FALSE(folder.exists("disp.bat"));
  const auto screen = rows(waiting);
  EXPECT_EQ(screen[1], heading);
  EXPECT_EQ(screen[2], "");
  EXPECT_EQ(screen[3], "  SPK1.OCT      Lautsprecher 1");
  EXPECT_EQ(screen[4], "");
  EXPECT_EQ(screen[25], keyHelp);
  // The highlight is as long as the entry's text, not the row: 2 columns for the mark, 14 for the
  // name and 14 for "Lautsprecher 1" make 30, and the other 50 stay normal.
  const std::string entryLength(30, 'R');
  EXPECT_EQ(attributeRow(waiting, 3), entryLength + std::string(50, '.'));
  EXPECT_EQ(highlightedRow(waiting), 3);
  // Without a terminal the text goes to stdout as plain UTF-8.
  EXPECT_NE(waiting.out.find(heading + "\n"), std::string::npos);
  EXPECT_NE(waiting.out.find("  SPK1.OCT      Lautsprecher 1"), std::string::npos);
  EXPECT_EQ(waiting.out.find('\x1b'), std::string::npos);

  // The first RETURN is passed over, the blank marks the entry and the second RETURN finishes.
  const ProgramResult done = run(folder, "{ENTER} {ENTER}");
  EXPECT_EQ(done.exitCode, 0) << done.err;
  EXPECT_EQ(folder.read("disp.bat"), "KORSHOW   SPK1.OCT    ");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rows(done)[row], "") << "cleared at the end";
}

TEST(KorpickSelection, MarksShowOnTheScreenAndDispBatFollowsTheListOrder) {
  WorkFolder folder;
  folder.write("SPK1.OCT", dataFile("Lautsprecher"));
  folder.write("ROOM.OCT", dataFile("Raum"));
  folder.write("octlist", listOf({"SPK1.OCT", "ROOM.OCT"}));

  // ROOM.OCT is marked first.
  const ProgramResult marked = run(folder, "{DOWN} {UP} ");
  // This run ends before RETURN because a finished selection clears the screen and the marks could
  // no longer be seen.
  EXPECT_EQ(rows(marked)[3], "* SPK1.OCT      Lautsprecher");
  EXPECT_EQ(rows(marked)[4], "* ROOM.OCT      Raum");
  EXPECT_EQ(highlightedRow(marked), 3);  // the highlighted row keeps its mark visible

  const ProgramResult done = run(folder, "{DOWN} {UP} {ENTER}");
  EXPECT_EQ(done.exitCode, 0) << done.err;
  const std::string expected = "KORSHOW   SPK1.OCT      ROOM.OCT    ";
  // Ten columns for "KORSHOW" and its blanks, twelve for each name and two blanks between them: 10
  // + 12 + 2 + 12 = 36.
  EXPECT_EQ(expected.size(), 36u);
  EXPECT_EQ(folder.read("disp.bat"), expected);
}

TEST(KorpickSelection, SixMarksAtMostAndUnmarkingFreesOne) {
  WorkFolder folder;
  writeNumberedFiles(folder, 8);
  // Each round marks an entry and steps down, so afterwards F001 to F006 are marked and the cursor
  // stands on F007.
  const std::string sixMarks = repeat(" {DOWN}", 6);

  const ProgramResult seventh = run(folder, sixMarks + " ");
  const auto screen = rows(seventh);
  for (int row = 3; row <= 8; ++row) EXPECT_EQ(screen[row].substr(0, 1), "*") << row;
  EXPECT_EQ(screen[9], entryRow("F007.OCT", "Messung 7")) << "the seventh mark is refused";

  // The blank on F007 is refused, {UP} and a blank take the mark off F006, and {DOWN} and a blank
  // now succeed on F007. Five old marks and the new one reach disp.bat.
  const ProgramResult swapped = run(folder, sixMarks + " {UP} {DOWN} {ENTER}");
  EXPECT_EQ(swapped.exitCode, 0) << swapped.err;
  EXPECT_EQ(folder.read("disp.bat"),
            "KORSHOW   F001.OCT      F002.OCT      F003.OCT      F004.OCT      F005.OCT      "
            "F007.OCT    ");
}

// 25 entries in a window of 21 rows leave four steps of scrolling, so the window can start at
// entry 0 to 4, counted from 0.
TEST(KorpickSelection, TheWindowScrollsByOneAtItsEdgesAndTheEndsStop) {
  WorkFolder folder;
  writeNumberedFiles(folder, 25);

  const ProgramResult start = run(folder, "{UP}{UP}");
  expectWindowFrom(start, 0);
  EXPECT_EQ(highlightedRow(start), 3);
  EXPECT_EQ(rows(start)[24], "");

  // Twenty steps bring the cursor from row 3 to row 23 without moving the window; the next one
  // scrolls.
  const ProgramResult lastRow = run(folder, repeat("{DOWN}", 20));
  expectWindowFrom(lastRow, 0);
  EXPECT_EQ(highlightedRow(lastRow), 23);

  const ProgramResult scrolled = run(folder, repeat("{DOWN}", 21));
  expectWindowFrom(scrolled, 1);
  EXPECT_EQ(highlightedRow(scrolled), 23);

  // Only 24 steps are possible; the other six must change neither the window nor the highlight.
  const ProgramResult end = run(folder, repeat("{DOWN}", 30));
  expectWindowFrom(end, 4);
  EXPECT_EQ(highlightedRow(end), 23);

  // Going up, the cursor first crosses the window: from entry 24 twenty steps lead to entry 4 on
  // row 3, and only the 21st scrolls back.
  const ProgramResult back = run(folder, repeat("{DOWN}", 24) + repeat("{UP}", 20));
  expectWindowFrom(back, 4);  // the cursor is on the top row, entry 4
  EXPECT_EQ(highlightedRow(back), 3);
  const ProgramResult up = run(folder, repeat("{DOWN}", 24) + repeat("{UP}", 21));
  expectWindowFrom(up, 3);
  EXPECT_EQ(highlightedRow(up), 3);
  // Scrolled up, the window's last row goes with it: none below row 23.
  EXPECT_EQ(rows(up)[24], "");
}

TEST(KorpickSelection, OtherKeysAreIgnored) {
  WorkFolder folder;
  writeNumberedFiles(folder, 3);
  // The {DOWN} at the end proves that the list is still taking keys, and a highlight on row 4 that
  // it was the only key to move the cursor.
  const ProgramResult result = run(folder, "a{ESC}{LEFT}{RIGHT}{PGDN}{F1}x{DOWN}");
  const auto screen = rows(result);
  EXPECT_EQ(screen[3], entryRow("F001.OCT", "Messung 1"));
  EXPECT_EQ(screen[5], entryRow("F003.OCT", "Messung 3"));
  EXPECT_EQ(screen[6], "");
  EXPECT_EQ(highlightedRow(result), 4);
  EXPECT_FALSE(folder.exists("disp.bat"));
}

// The two name fields differ. On screen the name is followed by eight blanks and cut at 14
// columns, so the title moves left after a short name: X.OCT takes 5 + 8 = 13 columns, A.B takes
// 11, and LANGERNAME.OCT fills all 14 and touches its title. In disp.bat a name is padded or cut
// to exactly 12.
TEST(KorpickSelection, NameFieldOfShortNamesOnScreenAndInDispBat) {
  const struct {
    const char* name;
    const char* screenRow;
    const char* dispBat;
  } cases[] = {
      {"X.OCT", "  X.OCT        Titel", "KORSHOW   X.OCT       "},
      {"LANGERNAME.OCT", "  LANGERNAME.OCTTitel", "KORSHOW   LANGERNAME.O"},
      // A name field shorter than the twelve columns: blanks, not the title, fill it.
      {"A.B", "  A.B        Titel", "KORSHOW   A.B         "},
  };
  for (const auto& c : cases) {
    WorkFolder folder;
    folder.write(c.name, dataFile("Titel"));
    folder.write("octlist", listOf({c.name}));
    const ProgramResult shown = run(folder, "");
    EXPECT_EQ(rows(shown)[3], c.screenRow) << c.name;
    const ProgramResult done = run(folder, " {ENTER}");
    EXPECT_EQ(done.exitCode, 0) << c.name;
    EXPECT_EQ(folder.read("disp.bat"), c.dispBat) << c.name;
  }
}

TEST(KorpickSelection, LongTitlesAreCutTo64AndShownAsText) {
  WorkFolder folder;
  std::string title;
  // Running letters instead of one repeated show where the cut falls: the 64th is L, the first one
  // dropped is M.
  for (int i = 0; i < 70; ++i) title += char('A' + i % 26);
  folder.write("LONG.OCT", dataFile(title));
  // printf conversions in a title must appear as they stand, not be carried out.
  folder.write("PCT.OCT", dataFile("100%s %d %n"));
  folder.write("octlist", listOf({"LONG.OCT", "PCT.OCT"}));
  const ProgramResult result = run(folder, "");
  EXPECT_EQ(rows(result)[3], "  LONG.OCT      " + title.substr(0, 64));
  // 2 + 14 + 64 = 80 columns: the longest title shown fills the row exactly.
  EXPECT_EQ(rows(result)[3].size(), 80u);
  EXPECT_EQ(rows(result)[4], "  PCT.OCT       100%s %d %n");
}

TEST(KorpickSelection, DispBatReplacesAnOlderOne) {
  WorkFolder folder;
  folder.write("SPK1.OCT", dataFile("Lautsprecher"));
  folder.write("octlist", listOf({"SPK1.OCT"}));
  // The old content is longer than the new 22 characters, so writing over it without cutting the
  // rest off would leave a tail behind.
  folder.write("disp.bat", "KORSHOW   OLD.OCT     and a much longer old command line\r\n");
  const ProgramResult done = run(folder, " {ENTER}");
  EXPECT_EQ(done.exitCode, 0);
  EXPECT_EQ(folder.read("disp.bat"), "KORSHOW   SPK1.OCT    ");
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
}

// disp.bat is the first of a chain of 100 links, more than the system
// follows: it cannot be written, no link is replaced and the file at the
// chain's end stays as it was.
TEST(KorpickSelection, DispBatThatCannotBeWrittenLeavesTheOldOneAndSaysSo) {
  WorkFolder folder;
  folder.write("SPK1.OCT", dataFile("Lautsprecher"));
  folder.write("octlist", listOf({"SPK1.OCT"}));
  folder.write("old.bat", "KORSHOW   OLD.OCT     ");
  constexpr int links = 100;
  // disp.bat leads to link2, each link to the next and link100 to old.bat. A link may be made
  // before its target exists, so the chain can be built from the front.
  for (int i = 1; i <= links; ++i) {
    const std::string name = i == 1 ? "disp.bat" : "link" + std::to_string(i);
    const std::string next = i == links ? "old.bat" : "link" + std::to_string(i + 1);
    std::filesystem::create_symlink(next, folder.path() / name);
  }
  const ProgramResult failed = run(folder, " {ENTER}");
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(rows(failed)[1], "Kann Datei DISP.BAT nicht anlegen.");
  // old.bat is read under its own name, as the way through the chain is too long to open.
  EXPECT_EQ(folder.read("old.bat"), "KORSHOW   OLD.OCT     ");
  // is_symlink looks at the link itself without following it, so it still answers here; a plain
  // file put in the link's place would fail the check.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "disp.bat"));
  for (int i = 2; i <= links; ++i)
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / ("link" + std::to_string(i)))) << i;
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
}

}  // namespace
