#pragma once
// Graphics start, the main screen and its status columns.
#include <cstdint>

#include "analyser/analysis/peak_hold.h"
#include "platform/graphics.h"

// Starts graphics with the program's driver, or reports why not and ends.
void initGraphics(const GraphicsDriver& driver);
// The first draw comes in two steps, so that the files the settings name
// can be read between them: the background, the info box (closed by any
// key, the plot then drawn under it) and the control panel; then the level
// meter's frame, the x axis of the view, the plot and the status fields.
// The plot's measured curves are the hold's owner's (see peak_hold.h).
void drawMainScreenPanels(PeakHold& hold);
void drawMainScreenPlot(PeakHold& hold);
// The redraw: the y labels, the plot and the status fields.
void drawMainScreen(PeakHold& hold);
// The same for the calibration and the impedance mode, which have no peak hold.
void drawMainScreen();
void computeYDivisions();
void showAveragingField(std::int16_t previousOnce, std::int16_t done, std::int16_t total);
void showScaleField(std::int16_t previousLog);
void showAcquisitionField(std::int16_t mode);
void showFileField();
