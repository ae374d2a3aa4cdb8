#pragma once
// KORVAN.DEF: the user's defaults, read at start and offered for saving at exit.

void loadSettings();
void offerSaveSettings();

// Test hook: when not negative, writing KORVAN.DEF fails after this many
// lines, as on a full disk.
extern int settingsWriteFailAfterLines;
