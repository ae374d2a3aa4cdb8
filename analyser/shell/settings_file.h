#pragma once
// KORVAN.DEF: the user's defaults, read at start and offered for saving at exit.

#include <cstdio>
#include <functional>

#include "analyser/key_dialogue.h"

// Writes one line of KORVAN.DEF with CR LF; false once the file cannot take it.
bool putSettingsLine(std::FILE* file, const char* text);

// How the lines reach the file: putSettingsLine, or a caller's own (a test's
// that fails part-way, as a full disk would).
using SettingsLineWriter = std::function<bool(std::FILE*, const char*)>;

void loadSettings();
void offerSaveSettings(const MenuKeyActions& actions,
                       const SettingsLineWriter& putLine = putSettingsLine);
