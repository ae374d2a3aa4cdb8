/*
 * Draws KORSET's text screens and reads its key answers. The introduction fills the screen and
 * waits for a key; printResultTable then lays out an empty grid, into which showSetTo and
 * showRemark write single cells through printCell. The positions are absolute, so the grid must be
 * printed before its cells, or it would overwrite them with blanks. The general table goes below
 * the grid.
 */
#include "korset/setup_screens.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "soundcard/card_table.h"

static const char* const introductionLines[] = {
    "THIS PROGRAM WILL HELP YOU TO DETECT YOUR SOUNDCARD UNDER DOS FOR KORVAN!",
    "",
    "1. The blaster environment variable is read or",
    "2. The relevant settings are found automatically.",
    "3. Finally the relevant settings are checked and",
    "4. A file BLASTER.ENV is created for use with KORVAN.",
    "",
    "The BLASTER environment variable should be set in the form:",
    "",
    "SET BLASTER=A220 D1 I5 H5 M220 P330 T6",
    "",
    "with        Axxx - xxx being soundcard hexadecimal base adress",
    "            Dx   - x being  8-bit data transfer DMA channel",
    "            Hx   - x being 16-bit data transfer DMA channel",
    "            Ix   - x being the interrupt vector                  (optional)",
    "            Mxxx - xxx being mixer hexadecimal base adress       (optional)",
    "            Pxxx - xxx being MIDI hexadecimal adress             (optional)",
    "            Tx   - x being a code for SoundBlaster compatibility (optional)",
    "",
    "            for further details see your soundcard manual",
    "",
};

void showIntroduction() {
  consoleClear();
  for (const char* line : introductionLines) {
    consoleWrite(line);
    consoleWrite("\n");
  }
  consoleWrite("Press any key to continue!");
  waitForAnyKey();
}

// The order and widths must match the constants in the header: the heading lands on row 3, the
// line on row 4 and the base port on row 5. The first cell is 20 characters wide and is followed
// by a bar and a blank, which puts "set to" at column 23 and "remark" at column 33. The extern
// declaration in the header gives this const array external linkage.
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

// Text beyond 159 characters is cut off. The rest of the cell is not blanked, so a shorter text
// leaves the end of a longer one standing. A set-to value has 8 columns, 23 to 30, before it runs
// over the bar.
static void printCell(int column, int row, const char* format, va_list args) {
  char text[160];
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

static const char* const generalTableHeading =
    "####################    General info about soundcards    ####################";

// The heading and the empty line take rows 11 and 12, so the card lines start on row 13.
void printGeneralTable() {
  consoleGoto(1, generalTableRow);
  consoleWrite(generalTableHeading);
  consoleWrite("\n\n");
  for (const char* line : cardTableLines) {
    consoleWrite(line);
    consoleWrite("\n");
  }
}

void waitForAnyKey() {
  readWholeKey();
}

int waitForYesNo() {
  for (;;) {
    // Reading whole keys keeps the second byte of an extended key from being taken for a letter.
    const std::uint8_t key = readWholeKey();
    if (key == 'y' || key == 'Y') return 1;
    if (key == 'n' || key == 'N') return 0;
  }
}
