#include "korshow/band_union.h"

#include <algorithm>
#include <cmath>

#include "analyser/modes/spectrum_file_reader.h"

std::vector<UnionBand> unionBands;

namespace {

int matchingLine(const ShownFile& file, double frequency) {
  for (int k = 0; k < file.bandCount; ++k) {
    if (bandCentresMatch(frequency, file.frequency[k])) return k;
  }
  return -1;
}

}  // namespace

void buildBandUnion(const std::vector<ShownFile>& files) {
  std::vector<double> all;
  for (const ShownFile& file : files)
    all.insert(all.end(), file.frequency, file.frequency + file.bandCount);
  std::stable_sort(all.begin(), all.end());
  unionBands.clear();
  for (double frequency : all) {
    if (!unionBands.empty() && bandCentresMatch(unionBands.back().frequency, frequency)) continue;
    UnionBand band;
    band.frequency = frequency;
    std::fill(std::begin(band.line), std::end(band.line), -1);
    for (std::size_t f = 0; f < files.size(); ++f) band.line[f] = matchingLine(files[f], frequency);
    unionBands.push_back(band);
  }
}

int nearestUnionBand(double frequency) {
  int nearest = 0;
  for (std::size_t b = 1; b < unionBands.size(); ++b) {
    const double distance = std::fabs(std::log(unionBands[b].frequency / frequency));
    if (distance < std::fabs(std::log(unionBands[nearest].frequency / frequency)))
      nearest = static_cast<int>(b);
  }
  return nearest;
}
