#pragma once
// Octave and third-octave sums of a file's bands, on the analyser's own
// base-10 grid: the third-octave bands are its bands at 10 per decade, the
// octave bands every third of those (1000 Hz among them).
#include "korshow/shown_files.h"

// Sets file's shown bands from its own: fraction 0 keeps them; 3 or 1 sums
// the powers of its bands into each wider band, a band that straddles an
// edge giving each side the share of its power that its overlap in log
// frequency gives it (one centred on an edge: half each). A wider band that
// the file's bands do not cover wholly is left out, never summed in part. A
// file of that resolution or a coarser one, and an impedance file, keeps its
// own bands.
void showBandSums(ShownFile& file, long fraction);
