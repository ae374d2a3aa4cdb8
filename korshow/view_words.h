#pragma once
// KORSHOW's view in words: the table's line and the line above the legend.
#include <cstddef>
#include <string>

struct Show;

// The view in words, for the table: weighting, difference, sound pressure
// and the correction file, band sums.
std::string viewDescription(const Show& show);
// The same for the line above the legend, at most width characters: in
// shortened words where the full ones do not fit ("A-wtd., re ROOM.OCT,
// SPL 10.00 mV/Pa, corr. MIC.TXT, 1/3 sums (whole)"), the file
// names then shortened around a ~; offAxis adds that values lie beyond the
// axis.
std::string viewLine(const Show& show, std::size_t width, bool offAxis);
