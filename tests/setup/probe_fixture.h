#pragma once
// A clean KORSET state and a screen with the empty result table for each
// probe test, and what the screen shows.
#include <gtest/gtest.h>

#include <string>

class ProbeTest : public testing::Test {
 protected:
  void SetUp() override;
  // The text from column on, trailing blanks removed.
  static std::string textFrom(int column, int row);
  // Runs step, which must end the program; returns the exit code.
  template <typename Step>
  static int exitCodeOf(Step step);
};

#include "platform/host.h"

template <typename Step>
int ProbeTest::exitCodeOf(Step step) {
  try {
    step();
  } catch (const ProgramEnd& end) {
    return end.code;
  }
  ADD_FAILURE() << "the program did not end";
  return -1;
}
