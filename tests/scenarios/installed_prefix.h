#pragma once
// The suite as `cmake --install` puts it into a prefix of a work folder, for
// the tests of what is installed, and the tools that check it.
#include <filesystem>
#include <string>

#include "tests/support/common/program_run.h"

// The path of a tool on the PATH, or empty.
std::string toolPath(const std::string& name);

// Skips the test (GTEST_SKIP in the caller's body) when tool is not on the PATH.
#define SKIP_WITHOUT(tool) \
  if (toolPath(tool).empty()) GTEST_SKIP() << tool << " is not installed"

// Installs the build into prefix/path() (a work folder's own).
ProgramResult installInto(const WorkFolder& prefix);
