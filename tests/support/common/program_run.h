#pragma once
// Runs one of the suite's programs as a user would, for scenario tests: in a
// folder of its own, with the environment the test gives, fast clock and
// headless display unless the test says otherwise.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/common/work_folder.h"

// The 25 rows of a console dump (a KOR_SCREEN file) or its attribute map.
std::vector<std::string> screenRowsOf(const std::string& text);

struct ProgramResult {
  int exitCode = -1;
  std::string out;         // stdout
  std::string err;         // stderr
  std::string screen;      // the KOR_SCREEN file (25 lines of UTF-8), empty if none
  std::string attributes;  // the KOR_SCREEN.attr file, empty if none
  std::vector<std::string> screenRows() const;     // rows 1..25 as rows()[0..24]
  std::vector<std::string> attributeRows() const;  // the same of the attributes
};

// Runs program (KORVAN_BIN, KORSET_BIN, KORPICK_BIN) with args in folder.
// env adds to or overrides the environment; KOR_CLOCK=fast,
// KOR_DISPLAY=headless and KOR_SCREEN=<folder>/screen.txt are set unless env
// names them. An env value of "" removes the variable. Times out after
// timeoutSeconds (exit code -2).
ProgramResult runProgramIn(const WorkFolder& folder, const std::string& program,
                           const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env, int timeoutSeconds = 120);

// A BLASTER.ENV as KORSET writes it for the given values.
std::string blasterEnvText(unsigned base, unsigned mixer, double dspVersion, int dma8, int dma16);
