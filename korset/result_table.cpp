/*
 * Draws the empty table and later fills its cells by screen position. showSetTo and showRemark
 * pick the column and printCell does the writing, so the frame must be printed first or it would
 * overwrite the cells.
 */
#include "korset/result_table.h"

#include <cstdarg>
#include <cstdio>

#include "platform/console.h"

// The bars stand in columns 21 and 31. A value starting in column 23 therefore has 8 characters
// before it runs over the second bar; "220 hex" takes 7.
const char* const resultTableRows[7] = {
    "soundcard item      \xB3 set to  \xB3 remark              ",
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4",
    "base  I/O adress    \xB3         \xB3                     ",
    "mixer I/O adress    \xB3         \xB3                     ",
    "DSP-version         \xB3         \xB3                     ",
    " 8-bit DMA channel  \xB3         \xB3                     ",
    "16-bit DMA channel  \xB3         \xB3                     ",
};

void printResultTable() {
  consoleGoto(1, resultTableRow);
  for (const char* row : resultTableRows) {
    consoleWrite(row);
    consoleWrite("\n");
  }
}

static void printCell(int column, int row, const char* format, va_list args) {
  char text[160];
  // Text beyond 159 characters is cut off, and the result is still terminated.
  std::vsnprintf(text, sizeof text, format, args);
  consoleGoto(column, row);
  consoleWrite(text);
}

void showSetTo(int row, const char* format, ...) {
  va_list args;
  va_start(args, format);
  printCell(setToColumn, row, format, args);
  va_end(args);
}

void showRemark(int row, const char* format, ...) {
  va_list args;
  va_start(args, format);
  printCell(remarkColumn, row, format, args);
  va_end(args);
}

void showNotGiven(int row) {
  showSetTo(row, "---");
}
