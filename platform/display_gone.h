#pragma once
// The end of the program when the X server it shows its window on goes
// away: one line of its own ("KORVAN: the display went away: :1") on
// standard error, the terminal as it was, and the exit code below, at once.
// Xlib's own handler would print its line and exit with 1, and no Xlib or
// SDL call may follow a lost connection, so the usual end (closing the
// window) cannot run.

constexpr int displayGoneExitCode = 5;

// Takes over Xlib's handler of a lost connection when the window is on X11
// (SDL loads Xlib itself; nothing is done on other video drivers).
void watchForDisplayGone(const char* title);
// The handler's work, callable without an X server: says so and ends.
[[noreturn]] void endForDisplayGone();
