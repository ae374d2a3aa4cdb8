#pragma once
// Running KORSET for scenario tests and the rows its screen should show.
#include <map>
#include <string>

#include "tests/support/common/program_run.h"

// Runs korset in folder on the emulated card, with BLASTER set to blaster
// (nullptr: no variable) and the key script keys.
ProgramResult runKorset(const WorkFolder& folder, const std::string& card, const char* blaster,
                        const std::string& keys);

// One row of the result table as the captured screen shows it (80 columns,
// UTF-8): the item's label, its set-to cell and its remark.
std::string korsetTableRow(const std::string& label, const std::string& setTo,
                           const std::string& remark);
// A text at column 1 padded to the 80 columns of a row.
std::string screenLine(const std::string& text);

extern const char* const korsetLabels[5];         // rows 5 to 9
extern const char* const korsetGeneralTable[10];  // rows 11 to 20
