#pragma once
// KORSHOW's legend: a row per name given, with a shown file's colour, name,
// title, setup and overall level, or why a file is left out.
#include "korshow/shown_files.h"

// The curve colours, in the order of the files: yellow, light cyan, light
// magenta, light green, light red, white.
extern const int curveColors[maxShownFiles];

struct Show;

void drawLegend(const Show& show);
