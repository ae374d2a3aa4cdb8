#pragma once
// The suite as `cmake --install` puts it into a prefix of a work folder, for
// the tests of what is installed, and the tools that check it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/common/program_run.h"

// The path of a tool on the PATH, or empty.
std::string toolPath(const std::string& name);

// Skips the test (GTEST_SKIP in the caller's body) when tool is not on the PATH.
#define SKIP_WITHOUT(tool) \
  if (toolPath(tool).empty()) GTEST_SKIP() << tool << " is not installed"

// The bytes of a file, empty when it cannot be read.
std::string fileText(const std::filesystem::path& path);

// A test suite with the build installed once into a prefix of its own.
class InstalledPrefixTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // Fails the test when the install did.
  void SetUp() override;

  static std::filesystem::path at(const std::string& relative) { return prefix->path() / relative; }

  static std::unique_ptr<WorkFolder> prefix;
  static ProgramResult installed;
};
