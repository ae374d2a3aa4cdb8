#pragma once
// Shows the graphics framebuffer: an SDL2 window (integer-scaled) or
// headless. Snapshots write the screen as PNG.
#include <string>

// Opens the window when KOR_DISPLAY says so or a display is available and no
// key script is used; headless otherwise.
void displayOpen(const char* title);
bool displayIsWindow();
// Called while the program polls the keyboard, waits or spins on the DMA
// count: at most about 60 refreshes a second, pumps window events (keys to
// the keyboard, close button ends the program, Print Screen snapshots).
void displayRefresh();
bool displaySnapshot(const std::string& pngPath);  // false when it could not be written
void displayClose();
