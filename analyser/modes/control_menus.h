#pragma once
// The Input, Meas/Avg and Y-scale menus.
#include <cstdint>

void inputMenu(bool levelOnly);
void averagingMenu(bool countOnly);
void yScaleMenu();
