/*
 * Prints the general table at its fixed place, both in a full run and on a halt.
 */
#include "korset/general_table.h"

#include "platform/console.h"
#include "soundcard/card_table.h"

static const char* const generalTableHeading =
    "####################    General info about soundcards    ####################";

void printGeneralTable() {
  consoleGoto(1, generalTableRow);
  consoleWrite(generalTableHeading);
  // The second line feed leaves an empty row under the heading.
  consoleWrite("\n\n");
  for (const char* line : cardTableLines) {
    consoleWrite(line);
    consoleWrite("\n");
  }
}
