// The selection screen: the text cursor waits at the highlighted entry.
#include "korpick/selection_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "korpick/data_set_list.h"
#include "platform/console.h"
#include "tests/support/platform/blank_console.h"

namespace {

TEST(SelectionScreen, TheCursorStandsAtTheStartOfTheHighlightedEntry) {
  struct Case {
    int top, bottom, cursor;
  };
  // The expected row is cursor - top + 3, so these cases give rows 3, 23, 10 and 4: both ends of a
  // 21-entry window, a scrolled window and a short one.
  const Case cases[] = {{0, 20, 0}, {0, 20, 20}, {3, 23, 10}, {0, 2, 1}};
  for (const Case& test : cases) {
    blankConsole();
    dataSets = DataSetList{};
    for (int index = 0; index < 24; ++index)
      dataSets.entry[index] = "  FILE" + std::to_string(index) + ".OCT    Messung";
    // An index, not a count: 24 entries end at 23, where the scrolled window ends too.
    dataSets.lastIndex = 23;
    dataSets.topIndex = test.top;
    dataSets.bottomIndex = test.bottom;
    dataSets.cursorIndex = test.cursor;
    drawSelectionScreen();
    EXPECT_EQ(consoleCursorRow(), test.cursor - test.top + 3) << test.cursor;
    EXPECT_EQ(consoleCursorColumn(), 1) << test.cursor;
  }
  // The list and the console are global, so later tests must find them empty.
  dataSets = DataSetList{};
  blankConsole();
}

}  // namespace
