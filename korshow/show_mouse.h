#pragma once
// KORSHOW's mouse: a click in the plot moves the cursor to the nearest band
// of the cursor's curve; each notch of the wheel shifts the y axis by one
// division (away from the user: up).
#include <vector>

#include "korshow/band_union.h"
#include "platform/mouse_event.h"

struct Show;

void handleShowMouse(Show& show, const MouseEvent& event);

// The band of bands that file f has and whose column lies nearest to the plot column
// (0 at the plot's left edge), the lower of two as near; -1 when f has none.
int nearestBandOfFile(const std::vector<UnionBand>& bands, int f, int column);
