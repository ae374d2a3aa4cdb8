#pragma once
// The File topic of the main menu: save the spectrum on screen, load a
// compare curve or a reference spectrum, unload both.

// The title typed for the last save (also used by the impedance mode).
extern char spectrumTitle[81];

void fileMenu();
