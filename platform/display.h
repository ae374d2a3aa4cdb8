#pragma once
// Shows the graphics framebuffer: an SDL2 window or headless. The window
// can take any size; the picture is scaled into it with its aspect kept
// (whole multiples when they fit), bars around it. It opens at the largest
// scale the screen has room for, or at KOR_SCALE. Alt+Enter switches full
// screen on and off. Snapshots write the screen as PNG.
#include <string>

#include "platform/window_fit.h"

// "" or what is wrong with the display's variables (KOR_SCALE).
std::string displayEnvironmentProblem();
// Opens the window when KOR_DISPLAY says so or a display is available and no
// key script is used; headless otherwise (and says so once on a terminal).
void displayOpen(const char* title);
bool displayIsWindow();
// Called while the program polls the keyboard, waits or spins on the DMA
// count: at most about 60 refreshes a second, pumps window events (keys to
// the keyboard, close button ends the program, Print Screen snapshots,
// size changes).
void displayRefresh();
// Where the picture is in the window's surface now (for tests).
PictureFit displayPictureFit();
bool displaySnapshot(const std::string& pngPath);  // false when it could not be written
void displayClose();
