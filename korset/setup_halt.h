#pragma once
// Ending KORSET when an essential item cannot be found.

// Prints the general table and the halt message, releases the test region
// and ends the program with exit code 1. The message that caused the halt
// stays in its row of the result table.
[[noreturn]] void haltSetup();
