#pragma once
// What KORSET shows and waits for: the introduction, the result table with
// its cells, the general table, and the two waits for the keyboard.

// The first screen: what KORSET does and how the BLASTER variable is set.
// Waits for any key.
void showIntroduction();

// The result table on rows 3 to 9: one row per item, its value in the
// "set to" column and its verdict in the "remark" column.
constexpr int resultTableRow = 3;
constexpr int basePortRow = 5;
constexpr int mixerPortRow = 6;
constexpr int dspVersionRow = 7;
constexpr int dma8Row = 8;
constexpr int dma16Row = 9;
constexpr int setToColumn = 23;
constexpr int remarkColumn = 33;
// Below the tables: the question, the halt and the failures that end KORSET.
constexpr int messageRow = 24;

// The seven rows, in code page 437 (box characters 0xB3, 0xC4, 0xC5).
extern const char* const resultTableRows[7];

// Prints the table from row 3, one row per line; the rows stay in place
// even when a long BLASTER value has run on below row 1.
void printResultTable();
void showSetTo(int row, const char* format, ...) __attribute__((format(printf, 2, 3)));
void showRemark(int row, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The set-to cell of an item the BLASTER variable does not give.
void showNotGiven(int row);

// The general info about sound cards, rows 11 to 20.
constexpr int generalTableRow = 11;
void printGeneralTable();

// Reads one key; both bytes of an extended key are consumed.
void waitForAnyKey();
// Reads keys until y, Y, n or N comes; returns 1 for yes, 0 for no. Every
// other key, extended keys as a whole, is ignored.
int waitForYesNo();
