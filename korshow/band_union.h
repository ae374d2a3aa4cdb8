#pragma once
// The bands of all shown files together: one band for file lines whose
// centres lie within 1 % of each other, as the reference rule matches them.
#include <vector>

#include "korshow/shown_files.h"

struct UnionBand {
  double frequency = 0.0;        // the centre of the first file line found
  int line[maxShownFiles] = {};  // the band line of each file, -1 for none
};

// The union of the files' bands, ascending by frequency.
std::vector<UnionBand> buildBandUnion(const std::vector<ShownFile>& files);

// The band of bands whose centre lies nearest to frequency over log
// frequency (the lower of two as near); 0 when there is none.
int nearestUnionBand(const std::vector<UnionBand>& bands, double frequency);
