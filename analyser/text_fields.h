#pragma once
// Writing into the fields of the screen: the command line and the status
// columns.

// Clears the field of width characters at (x, y), left/bottom, and writes text.
void showField(int x, int y, int width, const char* text);
// printf into a 140-character buffer, written at (x, y) with the current
// colour and justification; returns the number of characters (0 while a
// drawing put off runs for its settings, see putOffDrawing).
int printAt(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The command line.
inline void showCommandLine(const char* text) {
  showField(80, 479, 69, text);
}
