#pragma once
// Geometry and colours of KORVAN's screen.
#include <cmath>

constexpr int plotLeft = 45;
constexpr int plotTop = 34;
constexpr int plotWidth = 502;
constexpr int plotHeight = 340;
constexpr double axisMinFrequency = 8.91251;
constexpr double axisMaxFrequency = 22387.2;

// The x-axis scale: plotWidth pixels over the axis' decades.
inline double computePixelsPerDecade() {
  return plotWidth / std::log10(axisMaxFrequency / axisMinFrequency);
}

constexpr int panelColor = 7;
constexpr int labelColor = 0;
constexpr int accentColor = 2;
constexpr int plotColor = 0;
constexpr int traceColor = 14;
constexpr int compareColor = 15;
constexpr int peakHoldColor = 12;  // light red

// What a measurement redraws every block is put off (putOffDrawing) until
// the picture is looked at or drawn on otherwise, each in a slot of its own.
enum PutOffPart { levelBarPart, readoutPart, measuredCurvePart, averagingCountPart };

constexpr const char* mainPrompt = "Select topic by pressing underlined character (info with '?')";
