/*
 * Ends the run from within a probing step. The release comes before endProgram, as control never
 * returns to korsetMain, and does nothing before allocation.
 */
#include "korset/setup_halt.h"

#include "korset/general_table.h"
#include "korset/result_table.h"
#include "korset/test_buffer.h"
#include "platform/console.h"
#include "platform/host.h"

void haltSetup() {
  printGeneralTable();
  consoleGoto(1, messageRow);
  consoleWrite("As this entry is essential the progam is halted");
  releaseTestBuffer();
  endProgram(1);
}
