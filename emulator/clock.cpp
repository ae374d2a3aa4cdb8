/*
 * Keeps one microsecond count that fast mode moves by plain addition and real mode ties to the
 * steady clock. In real mode, reads raise the count to the wall time and costs are added on top.
 * sleepUntilWall then lets the wall catch up in short slices.
 */
#include "emulator/clock.h"

#include <algorithm>
#include <thread>

void EmulatedClock::reset() {
  now_ = 0;
  wallStart_ = std::chrono::steady_clock::now();
}

void EmulatedClock::setMode(ClockMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  // Real time starts from the present emulated moment.
  wallStart_ = std::chrono::steady_clock::now() - std::chrono::microseconds(now_);
}

std::uint64_t EmulatedClock::wallMicroseconds() const {
  auto elapsed = std::chrono::steady_clock::now() - wallStart_;
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

std::uint64_t EmulatedClock::realNow() {
  now_ = std::max(now_, wallMicroseconds());
  return now_;
}

void EmulatedClock::advanceReal(std::uint64_t us) {
  std::uint64_t wall = wallMicroseconds();
  now_ = std::max(now_, wall) + us;
  // With now_ and the wall both at 1000, a cost of 500 returns at once, while 2500 gives 3500,
  // past 3000, and sleeps until the wall reads 3500.
  if (now_ > wall + realModeSlackMicroseconds) sleepUntilWall(now_);
}

void EmulatedClock::advanceTo(std::uint64_t moment) {
  std::uint64_t current = now();
  if (moment > current) advance(moment - current);
}

void EmulatedClock::sleepUntilWall(std::uint64_t moment) {
  for (;;) {
    std::uint64_t wall = wallMicroseconds();
    if (wall >= moment) return;
    std::uint64_t slice = std::min(moment - wall, idleSliceMicroseconds);
    std::this_thread::sleep_for(std::chrono::microseconds(slice));
    if (idleHook_) idleHook_();
  }
}

void EmulatedClock::pauseWall(std::uint64_t us) {
  sleepUntilWall(wallMicroseconds() + us);
}
