/*
 * Turns key presses into changes of the shared dataSets and redraws the screen after each change.
 * A mark lives in the first character of its entry, where the batch file writer finds it.
 */
#include "korpick/data_set_selection.h"

#include <cstdint>

#include "korpick/data_set_list.h"
#include "korpick/selection_screen.h"
#include "platform/dos_key.h"
#include "platform/keyboard.h"

namespace {

constexpr std::uint8_t returnKey = 0x0D;
constexpr std::uint8_t spaceKey = 0x20;
constexpr int maxSelected = 6;

void moveCursorUp() {
  if (dataSets.cursorIndex == 0) return;
  if (--dataSets.cursorIndex < dataSets.topIndex) {
    --dataSets.topIndex;
    --dataSets.bottomIndex;
  }
  drawSelectionScreen();
}

void moveCursorDown() {
  if (dataSets.cursorIndex == dataSets.lastIndex) return;
  // Both edges move together, so the window keeps its size: going down from entry 20 in window 0
  // to 20 shows 1 to 21.
  if (++dataSets.cursorIndex > dataSets.bottomIndex) {
    ++dataSets.topIndex;
    ++dataSets.bottomIndex;
  }
  drawSelectionScreen();
}

void toggleMark() {
  char& mark = dataSets.entry[dataSets.cursorIndex][0];
  if (mark == ' ' && dataSets.selectedCount < maxSelected) {
    mark = '*';
    ++dataSets.selectedCount;
  } else if (mark == '*') {
    mark = ' ';
    --dataSets.selectedCount;
  } else {
    return;
  }
  drawSelectionScreen();
}

}  // namespace

void selectDataSets() {
  dataSets.selectedCount = 0;
  for (;;) {
    const std::uint8_t key = readKeyByte();
    // A zero byte announces a scan code; it is read even for unused keys, or it would be taken for
    // the next key.
    if (key == 0) {
      const std::uint8_t scan = readKeyByte();
      if (scan == upScan) moveCursorUp();
      if (scan == downScan) moveCursorDown();
    } else if (key == spaceKey) {
      toggleMark();
    } else if (key == returnKey && dataSets.selectedCount >= 1) {
      return;
    }
  }
}
