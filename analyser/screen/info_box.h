#pragma once
// The info box over the main screen.
#include <cstdint>
#include <functional>

// Shows the box until any key; redraw then draws what lay under it.
void showInfoBox(const std::function<void()>& redraw);
void drawHiddenLine(const unsigned char* stored, std::uint8_t offset, int x, int y);

// The box's five lines as stored, with their offsets and places (bottom-aligned).
struct HiddenLine {
  const unsigned char* stored;
  std::uint8_t offset;
  int x, y;
  int horizontal;  // leftText or centreText
};
constexpr int infoBoxLineCount = 5;
extern const HiddenLine infoBoxLines[infoBoxLineCount];
