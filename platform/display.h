#pragma once
// Shows the emulated PC's monitor (the text console in text mode, the
// graphics framebuffer in graphics mode): an SDL2 window or headless. The
// window can take any size; the picture fills it with its aspect kept,
// scaled sharply, bars on the two sides left over. It opens at the largest
// whole scale the screen has room for, or at KOR_SCALE (lowered to fit the
// screen). Alt+Enter switches full screen on and off. Snapshots write what
// the monitor shows as PNG (Print Screen or F12).
#include <string>

#include "platform/window_fit.h"

// "" or what is wrong with the display's variables (KOR_SCALE).
std::string displayEnvironmentProblem();
// Opens the window when KOR_DISPLAY says so or a display is available and no
// key script is used; headless otherwise (and a graphics program says so
// once on a terminal, where its text screens are seen anyway).
void displayOpen(const char* title, bool graphicsProgram = true);
bool displayIsWindow();
// Called while the program polls the keyboard, waits or spins on the DMA
// count: at most about 60 refreshes a second, pumps window events (keys to
// the keyboard, close button ends the program, Print Screen snapshots,
// size changes, the switch between text and graphics mode).
void displayRefresh();
// Where the picture is in the window's surface now (for tests).
PictureFit displayPictureFit();
// What the monitor shows now, as PNG; false when it could not be written.
bool displaySnapshot(const std::string& pngPath);
void displayClose();
