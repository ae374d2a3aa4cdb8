#pragma once
// The prompts of the measurement modes: a text in the command line and a
// wait for RETURN while the level meter runs, so that the user can set the
// signal by it.

void promptWithMeter(const char* text);
