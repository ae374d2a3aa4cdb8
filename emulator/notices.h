#pragma once
// What the emulated PC tells its user about the world around it, such as an
// audio input that went away and came back: one line on standard error, and
// to the hook (the window puts it into its title).
#include <string>

void machineNotice(const std::string& text);
void setMachineNoticeHook(void (*hook)(const std::string& text));
