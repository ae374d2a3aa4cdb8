#pragma once
// KORVAN.DEF: the user's defaults, read at start and offered for saving at exit.

void loadSettings();
void offerSaveSettings();
