#pragma once
// Waiting for the card with a bound in emulated time, so that a card that
// never answers cannot hang the program.
#include "platform/ports.h"

// Polls made without pause before the waits slow down to 1 ms slices.
constexpr long fastPolls = 2000;

// Polls ready() without a pause for the first fastPolls polls, then with a
// 1 ms wait before each further poll, until ready() returns true or about
// budgetUs microseconds of emulated time have passed. Each poll is counted
// at usPerPoll (one ISA port access costs 1 us). Returns true when ready.
// A template, so that the poll of a count register, hundreds of times a
// block, calls ready() directly.
template <class Ready>
bool pollWithTimeout(Ready ready, long budgetUs, unsigned usPerPoll) {
  long elapsedUs = 0;
  for (long poll = 0;; ++poll) {
    if (poll >= fastPolls) {
      delayMs(1);
      elapsedUs += 1000;
    }
    if (ready()) return true;
    elapsedUs += usPerPoll;
    if (elapsedUs >= budgetUs) return false;
  }
}
