/*
 * Merges the bands of the shown files into one ascending list and finds the band nearest to a
 * frequency. Each union band keeps, for each file, the index of its matching line, so curves with
 * different grids can be compared band by band. There may be at most maxShownFiles files, the size
 * of the line array.
 */
#include "korshow/band_union.h"

#include <algorithm>
#include <cmath>

#include "analyser/modes/spectrum_file_reader.h"

namespace {

int matchingLine(const ShownFile& file, double frequency) {
  for (int k = 0; k < file.bandCount; ++k) {
    if (bandCentresMatch(frequency, file.frequency[k])) return k;
  }
  return -1;
}

}  // namespace

std::vector<UnionBand> buildBandUnion(const std::vector<ShownFile>& files) {
  std::vector<double> all;
  for (const ShownFile& file : files)
    all.insert(all.end(), file.frequency, file.frequency + file.bandCount);
  std::stable_sort(all.begin(), all.end());
  std::vector<UnionBand> bands;
  for (double frequency : all) {
    // Compared with the band's first centre, not the last one merged: after 1000 and 1008 Hz, 1016
    // Hz opens a new band.
    if (!bands.empty() && bandCentresMatch(bands.back().frequency, frequency)) continue;
    UnionBand band;
    band.frequency = frequency;
    // Index 0 is a real line, so absence needs -1.
    std::fill(std::begin(band.line), std::end(band.line), -1);
    for (std::size_t f = 0; f < files.size(); ++f) band.line[f] = matchingLine(files[f], frequency);
    bands.push_back(band);
  }
  return bands;
}

int nearestUnionBand(const std::vector<UnionBand>& bands, double frequency) {
  int nearest = 0;
  for (std::size_t b = 1; b < bands.size(); ++b) {
    // Distance is a frequency ratio: from 1000 Hz, 500 and 2000 Hz are equally near, and the
    // strict comparison keeps the lower.
    const double distance = std::fabs(std::log(bands[b].frequency / frequency));
    if (distance < std::fabs(std::log(bands[nearest].frequency / frequency)))
      nearest = static_cast<int>(b);
  }
  return nearest;
}
