#pragma once
// The band lines of an .OCT data file: frequency, value and phase.
#include <cstdint>
#include <cstdio>

#include "analyser/spectrum_data.h"

// A file line at frequency belongs to the band of that centre when the two
// lie within 1 % of each other.
bool bandCentresMatch(double centre, double frequency);

// Reads the band lines that follow the header into work until a line is not
// three numbers. Autopower values (resultType 0) are turned back into powers.
// kind 1 (compare): the first 512 lines become the compare entries.
// kind 2 (reference): each value goes to every band of the current range
// whose centre lies within 1 % of its frequency; the range is then narrowed
// to the bands that got one. Returns 0, or 1 when the reference leaves a gap
// or covers no band (work is then not to be used).
std::int16_t readSpectrumFileBands(std::FILE* file, std::int16_t kind, std::int16_t resultType,
                                   SpectrumData& work);
