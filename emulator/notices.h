#pragma once
// What the emulated PC tells its user about the world around it, such as an
// audio input that went away and came back: one line on standard error, and
// to the hook (the window puts it into its title).
#include <string>

// How long a notice stays true: a state (an input lost) until the next
// notice, news (an input back) for a moment, after which the title is the
// program's own again.
enum class NoticeHolds { untilNext, moment };

void machineNotice(const std::string& text, NoticeHolds holds = NoticeHolds::untilNext);
// A notice that holds, given while no hook was set (the machine is built
// before the window opens), goes to the next hook set.
void setMachineNoticeHook(void (*hook)(const std::string& text, NoticeHolds holds));
// A machine built anew starts with nothing to tell.
void forgetMachineNotices();
