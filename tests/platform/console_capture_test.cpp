/*
 * Checks the console's screen in memory: text and attributes are written through the console
 * functions, then read back cell by cell, as an attribute map, as UTF-8 text and as a pair of
 * files. The console is state shared by the whole process, so the fixture blanks it before and
 * after each test. Columns and rows count from 1. The last two tests need no console and check the
 * code page 437 tables in both directions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "tests/support/common/work_folder.h"
#include "tests/support/platform/blank_console.h"

namespace {

class ConsoleCapture : public ::testing::Test {
 protected:
  void SetUp() override { blankConsole(); }
  void TearDown() override { blankConsole(); }

  // Gives the raw code page bytes of the cells, both ends included, not UTF-8.
  static std::string rowText(int row, int from = 1, int to = consoleColumns) {
    std::string text;
    for (int column = from; column <= to; ++column) text += char(consoleCharAt(column, row));
    return text;
  }
  // Reads the map line by line and keeps the last one read, so row 1 is the map's first line.
  static std::string attributeRow(int row) {
    std::istringstream map(consoleAttributeMap());
    std::string line;
    for (int i = 0; i < row; ++i) std::getline(map, line);
    return line;
  }
};

TEST_F(ConsoleCapture, WritesAtTheCursorAndLineFeedGoesToColumnOneOfTheNextRow) {
  consoleGoto(5, 3);
  // The count takes in the line feed: 9 characters for "A=220 D=1", 1 for the feed and 4 for
  // "next" make 14.
  EXPECT_EQ(consolePrintf("A=%x D=%d\nnext", 0x220, 1), 14);
  EXPECT_EQ(rowText(3, 5, 13), "A=220 D=1");
  EXPECT_EQ(rowText(4, 1, 4), "next");
  EXPECT_EQ(consoleCursorColumn(), 5);
  EXPECT_EQ(consoleCursorRow(), 4);
}

TEST_F(ConsoleCapture, ClearBlanksEverythingAndHomesTheCursor) {
  consoleGoto(70, 20);
  consoleWrite("text");
  consoleClear();
  EXPECT_EQ(consoleCursorColumn(), 1);
  EXPECT_EQ(consoleCursorRow(), 1);
  for (int row = 1; row <= consoleRows; ++row) EXPECT_EQ(rowText(row), std::string(80, ' '));
}

TEST_F(ConsoleCapture, ClearToEndOfLineUsesTheCurrentAttributeAndKeepsTheCursor) {
  consoleGoto(1, 2);
  consoleWrite(std::string(80, 'x').c_str());
  // Filling all 80 columns moved the cursor off row 2, so it has to be set back before the
  // clearing.
  consoleGoto(11, 2);
  consoleSetAttribute(0x70);
  consoleClearToEndOfLine();
  EXPECT_EQ(rowText(2), std::string(10, 'x') + std::string(70, ' '));
  EXPECT_EQ(attributeRow(2), std::string(10, '.') + std::string(70, 'R'));
  EXPECT_EQ(consoleCursorColumn(), 11);
  EXPECT_EQ(consoleCursorRow(), 2);
}

TEST_F(ConsoleCapture, AttributeMapTellsNormalReverseAndOtherCells) {
  consoleGoto(1, 5);
  consoleWrite("n");
  consoleSetAttribute(0x70);
  consoleWrite("rr");
  consoleSetAttribute(0x1E);
  consoleWrite("o");
  consoleSetAttribute(0x07);
  // One mark for each cell: 07h gives a dot, 70h an R, any other attribute such as 1Eh an x. The
  // fifth cell was not written and is still normal.
  EXPECT_EQ(attributeRow(5).substr(0, 5), ".RRx.");
  EXPECT_EQ(consoleAttributeAt(2, 5), 0x70);
  EXPECT_EQ(consoleAttributeAt(4, 5), 0x1E);
}

TEST_F(ConsoleCapture, WritingPastColumn80WrapsAndPastRow25Scrolls) {
  consoleGoto(79, 1);
  consoleWrite("abc");
  EXPECT_EQ(rowText(1, 79, 80), "ab");
  EXPECT_EQ(rowText(2, 1, 1), "c");

  consoleClear();
  for (int row = 1; row <= consoleRows; ++row) {
    consoleGoto(1, row);
    consolePrintf("row %d", row);
  }
  // The cursor stands behind "row 25" on the bottom row, so the line feed moves everything up by
  // one and "row 1" is lost.
  consoleWrite("\nlast");
  EXPECT_EQ(rowText(1, 1, 5), "row 2");
  EXPECT_EQ(rowText(24, 1, 6), "row 25");
  // The space after "last" shows that the new bottom row came in blank; written over the old text
  // it would read "last2".
  EXPECT_EQ(rowText(25, 1, 5), "last ");
  EXPECT_EQ(consoleCursorRow(), 25);

  consoleGoto(80, 25);
  consoleWrite("!");  // the last cell scrolls the screen too
  EXPECT_EQ(rowText(24, 80, 80), "!");
  EXPECT_EQ(rowText(25), std::string(80, ' '));
  EXPECT_EQ(rowText(1, 1, 5), "row 3");
}

TEST_F(ConsoleCapture, ScreenTextIsUtf8AndTheScreenFileHasBothParts) {
  consoleGoto(1, 1);
  consoleWrite("\xB3\xC4\xC5 \x84\x94\x81");
  consoleSetAttribute(0x70);
  consoleWrite("X");
  consoleSetAttribute(0x07);
  const std::string text = consoleScreenText();
  // Seven code page bytes and the X take 8 cells, which leaves 72 blanks. The search is for the
  // line end because the UTF-8 text has more bytes than cells.
  EXPECT_EQ(text.substr(0, text.find('\n')), "│─┼ äöüX" + std::string(72, ' '));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);

  const WorkFolder folder;
  const auto path = folder.path() / "screen.txt";
  ASSERT_TRUE(consoleWriteScreenFile(path.c_str()));
  std::ifstream screen(path, std::ios::binary), map(path.string() + ".attr", std::ios::binary);
  std::stringstream screenText, mapText;
  screenText << screen.rdbuf();
  mapText << map.rdbuf();
  EXPECT_EQ(screenText.str(), text);
  EXPECT_EQ(mapText.str(), consoleAttributeMap());
  // A map line is 80 marks and a line end, 81 bytes: 7 normal cells, the reverse X in column 8,
  // then 72 normal ones.
  EXPECT_EQ(mapText.str().substr(0, 81),
            "......." + std::string("R") + std::string(72, '.') + "\n");
}

TEST(Cp437, KnownCharactersTranslate) {
  const struct {
    std::uint8_t byte;
    const char* utf8;
  } cases[] = {{'A', "A"},  {0x00, " "}, {0x84, "ä"}, {0x94, "ö"}, {0x81, "ü"},
               {0x8E, "Ä"}, {0xE1, "ß"}, {0xF8, "°"}, {0xB3, "│"}, {0xC4, "─"},
               {0xC5, "┼"}, {0xDB, "█"}, {0x01, "☺"}, {0x7F, "⌂"}, {0xFF, "\u00A0"}};
  for (const auto& c : cases) EXPECT_EQ(cp437ToUtf8(c.byte), c.utf8) << int(c.byte);
}

TEST(Cp437, EveryUpperByteIsOneUtf8CharacterThatMapsBack) {
  // Starts at 80h because the way back is not unique below it: the byte 0 is shown as a space,
  // which has a byte of its own.
  for (int byte = 0x80; byte < 256; ++byte) {
    const std::string utf8 = cp437ToUtf8(static_cast<std::uint8_t>(byte));
    std::size_t position = 0;
    char32_t character = 0;
    ASSERT_TRUE(decodeUtf8(utf8, position, character)) << byte;
    // The decoder moves position past what it read, so ending at the size means one character and
    // nothing behind it.
    EXPECT_EQ(position, utf8.size()) << byte;
    std::uint8_t back = 0;
    ASSERT_TRUE(unicodeToCp437(character, back)) << byte;
    EXPECT_EQ(back, byte);
  }
  // Characters the code page has no byte for, the control U+0080 among them
  // (byte 80h is the C with cedilla).
  for (const char32_t character : {U'€', char32_t{0x80}, char32_t{0x9F}}) {
    std::uint8_t none = 0;
    EXPECT_FALSE(unicodeToCp437(character, none)) << std::hex << std::uint32_t{character};
  }
}

}  // namespace
