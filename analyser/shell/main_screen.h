#pragma once
// Graphics start, the main screen and its status columns.
#include <cstdint>

void initGraphics();
void drawMainScreen(std::int16_t mode);
void computeYDivisions();
void showAveragingField(std::int16_t previousOnce, std::int16_t done, std::int16_t total);
void showScaleField(std::int16_t previousLog);
void showAcquisitionField(std::int16_t mode);
void showFileField();
