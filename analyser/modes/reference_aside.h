#pragma once
// A reference spectrum loaded before a mode starts (at start-up, from the
// settings) steps aside while the mode measures over the whole band range
// with a reference of its own or none, and comes back as it was when the
// mode ends.

#include <cstdint>

#include "analyser/analyser_setup.h"
#include "analyser/spectrum_data.h"

// The reference as it stepped aside; the mode keeps it until it ends.
struct KeptReference {
  bool kept = false;
  std::int16_t firstBand = 0;
  std::int16_t bandCount = 0;
  double power[maxBands] = {};
  char name[sizeof setup.refFileName] = {};
};

// Keeps the reference, its band range and its name when fileType applies a
// reference, and opens the band range to all bands.
KeptReference setReferenceAside();
// When the fileType now in force applies a reference: puts the kept one
// back, with its band range and name. Call after restoreSetup.
void bringReferenceBack(const KeptReference& aside);
