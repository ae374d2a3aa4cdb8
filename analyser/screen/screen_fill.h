#pragma once
// Filling a rectangle of the screen, as the screen routines do it: thick
// lines three pixels apart.

// Fills x left..right, y top..bottom (absolute, inclusive) with color; leaves
// the colour set and the line style solid and thin.
void fillArea(int left, int top, int right, int bottom, int color);
