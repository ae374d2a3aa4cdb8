#pragma once
// KORPICK's screen: heading on row 1, the visible data sets on rows 3 to 23
// with the cursor's entry in reverse video, the key help on row 25.

void drawSelectionScreen();
