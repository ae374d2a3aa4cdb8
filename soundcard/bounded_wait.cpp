/*
 * Checks the budget only after calling ready(), so the condition is polled at least once even with
 * budgetUs 0.
 */
#include "soundcard/bounded_wait.h"

#include "platform/ports.h"

bool pollWithTimeout(const std::function<bool()>& ready, long budgetUs, unsigned usPerPoll) {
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
