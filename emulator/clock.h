#pragma once
// The one emulated time of the PC, in microseconds. In fast mode it only
// moves when something costs time and nothing sleeps; in real mode it never
// runs ahead of the wall clock by more than a little: the thread sleeps until
// the wall clock catches up, calling the idle hook so the window stays alive.
#include <chrono>
#include <cstdint>

enum class ClockMode { real, fast };

class EmulatedClock {
 public:
  void reset();
  void setMode(ClockMode mode);
  ClockMode mode() const { return mode_; }
  void setIdleHook(void (*hook)()) { idleHook_ = hook; }

  // The current emulated time; in real mode it has caught up with the wall.
  std::uint64_t now() { return mode_ == ClockMode::fast ? now_ : realNow(); }
  // Costs us of emulated time. Real mode sleeps only once the emulated time
  // runs more than a small slack ahead of the wall clock, so that single
  // port accesses do not each become a system call.
  void advance(std::uint64_t us) {
    if (mode_ == ClockMode::fast)
      now_ += us;
    else
      advanceReal(us);
  }
  // Moves to at least the given moment (never back); real mode sleeps until
  // the wall clock reaches it.
  void advanceTo(std::uint64_t moment);
  // Waits on the wall clock without costing emulated time of its own (real
  // mode catches up afterwards), calling the idle hook.
  void pauseWall(std::uint64_t us);

 private:
  std::uint64_t realNow();
  void advanceReal(std::uint64_t us);
  std::uint64_t wallMicroseconds() const;
  void sleepUntilWall(std::uint64_t moment);

  ClockMode mode_ = ClockMode::fast;
  std::uint64_t now_ = 0;
  std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
  void (*idleHook_)() = nullptr;
};

// Longest sleep between two calls of the idle hook.
constexpr std::uint64_t idleSliceMicroseconds = 10000;
// How far real mode lets emulated time run ahead before it sleeps.
constexpr std::uint64_t realModeSlackMicroseconds = 2000;
