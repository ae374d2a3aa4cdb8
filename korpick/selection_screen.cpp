/*
 * Draws the heading, the key help and the visible entries from dataSets, then writes the cursor's
 * entry again highlighted. It changes no list state, so callers update the indices first.
 */
#include "korpick/selection_screen.h"

#include "korpick/data_set_list.h"
#include "platform/console.h"

namespace {

constexpr std::uint8_t normalText = 0x07;
constexpr std::uint8_t highlightedText = 0x70;
constexpr int firstListRow = 3;

// Code page 437: \x84 is a-umlaut.
constexpr const char* heading =
    "Bitte w\x84"
    "hlen Sie 1 bis 6 Datens\x84"
    "tze zur Anzeige mit KORSHOW aus:";
constexpr const char* keyHelp =
    "Pfeiltasten: Datensatz anfahren, Leertaste: an-/abw\x84"
    "hlen, Ende mit <RETURN>";

void drawEntryRow(int index) {
  // With entry 5 at the top, entry 7 goes to row 5.
  consoleGoto(1, index - dataSets.topIndex + firstListRow);
  consoleClearToEndOfLine();
  consoleWrite(dataSets.entry[index].c_str());
}

}  // namespace

void drawSelectionScreen() {
  consoleSetAttribute(normalText);
  consoleGoto(1, 1);
  consoleWrite(heading);
  consoleGoto(1, consoleRows);
  consoleWrite(keyHelp);
  for (int index = dataSets.topIndex; index <= dataSets.bottomIndex; ++index) drawEntryRow(index);
  const int cursorRow = dataSets.cursorIndex - dataSets.topIndex + firstListRow;
  consoleGoto(1, cursorRow);
  // The row is cleared before the attribute changes, so highlighting is set only for the entry's
  // own text.
  consoleClearToEndOfLine();
  consoleSetAttribute(highlightedText);
  consoleWrite(dataSets.entry[dataSets.cursorIndex].c_str());
  consoleGoto(1, cursorRow);
  consoleSetAttribute(normalText);
}
