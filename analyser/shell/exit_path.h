#pragma once
// KORVAN's way out after the Exit command: settings, graphics, buffers, tone.

#include "analyser/key_dialogue.h"

// actions: the menu keys of the program, for the question to save.
void runExitPath(const MenuKeyActions& actions);
