#pragma once
// The info box over the main screen.
#include <cstdint>

void showInfoBox();
void drawHiddenLine(const unsigned char* stored, std::uint8_t offset, int x, int y);
