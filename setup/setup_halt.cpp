/*
 * Shows the table and a message, then ends the program with code 1. The buffer is released first
 * because endProgram does not return.
 */
#include "setup/setup_halt.h"

#include "platform/console.h"
#include "platform/host.h"
#include "setup/general_table.h"
#include "setup/test_buffer.h"

void haltSetup() {
  printGeneralTable();
  consoleGoto(1, messageRow);
  consoleWrite("As this entry is essential the progam is halted");
  releaseTestBuffer();
  endProgram(1);
}
