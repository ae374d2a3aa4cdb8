#pragma once
// A clean KORSET state and a screen with the empty result table for each
// probe test, and what the screen shows.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/platform/program_end.h"

class ProbeTest : public testing::Test {
 protected:
  void SetUp() override;
  // The text from column on, trailing blanks removed.
  static std::string textFrom(int column, int row);
};
