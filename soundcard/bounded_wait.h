#pragma once
// Waiting for the card with a bound in emulated time, so that a card that
// never answers cannot hang the program.
#include <functional>

// Polls ready() without a pause for the first fastPolls polls, then with a
// 1 ms wait before each further poll, until ready() returns true or about
// budgetUs microseconds of emulated time have passed. Each poll is counted
// at usPerPoll (one ISA port access costs 1 us). Returns true when ready.
bool pollWithTimeout(const std::function<bool()>& ready, long budgetUs, unsigned usPerPoll);

// Polls made without pause before the waits slow down to 1 ms slices.
constexpr long fastPolls = 2000;
