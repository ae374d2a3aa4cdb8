#pragma once
// The Input, Meas/Avg and Y-scale menus.
#include <cstdint>

void inputMenu(std::int16_t levelOnly);
void averagingMenu(std::int16_t countOnly);
void yScaleMenu();
