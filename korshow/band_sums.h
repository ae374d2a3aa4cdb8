#pragma once
// Octave and third-octave sums of a file's bands, on the analyser's own
// base-10 grid: the third-octave bands are its bands at 10 per decade, the
// octave bands every third of those (1000 Hz among them).
#include "korshow/shown_files.h"

// Sets file's shown bands from its own: fraction 0 keeps them; 3 or 1 sums
// the powers of the bands whose centres lie inside each wider band (from its
// lower edge, up to but without its upper one). A file of that resolution or
// a coarser one, and an impedance file, keeps its own bands.
void showBandSums(ShownFile& file, long fraction);
