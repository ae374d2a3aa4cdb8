#pragma once
// The File topic of the main menu: save the spectrum on screen, load a
// compare curve or a reference spectrum, unload both.

void fileMenu();
