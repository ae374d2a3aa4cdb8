#pragma once
// What the emulated PC's monitor shows: the 640 x 480 graphics picture in
// graphics mode, the 640 x 400 picture of the text console in text mode.
// Both are colour indices of the one 16-colour palette, and both fill the
// same 4:3 screen, as on a VGA monitor.
#include <cstdint>
#include <string>

struct MonitorPicture {
  const std::uint8_t* pixels = nullptr;  // width * height colour indices, row by row
  int width = 0, height = 0;
  // Changes whenever the picture of the mode may have (a new drawing); a
  // switch of mode changes the picture's size, which the display sees.
  std::uint64_t version = 0;
};

// The picture as it is now (the text screen drawn anew when it changed).
MonitorPicture monitorPicture();
// The last screen a program showed, for the snapshot at its end: the last
// graphics picture once graphics mode was used, otherwise the text screen.
MonitorPicture lastScreenPicture();
// Writes a picture as PNG; false when it could not be written.
bool writeMonitorSnapshot(const std::string& pngPath, const MonitorPicture& picture);
