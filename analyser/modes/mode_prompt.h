#pragma once
// The prompts of the measurement modes: a text in the command line and a
// wait for RETURN while the level meter runs, so that the user can set the
// signal by it (the meter of the caller's menu keys).
#include "analyser/key_dialogue.h"

void promptWithMeter(const char* text, const MenuKeyActions& actions);
