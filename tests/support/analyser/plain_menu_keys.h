#pragma once
// The menu keys of a dialogue driven by itself, outside the program: the
// waits do not meter and '?' is passed over.
#include "analyser/key_dialogue.h"

inline const MenuKeyActions plainKeys{};
