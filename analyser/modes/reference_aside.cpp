/*
 * Moves a loaded reference between the shared spectrum and setup and a copy that the caller holds.
 */
#include "analyser/modes/reference_aside.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr std::int16_t referenceBit = 2;

}  // namespace

KeptReference setReferenceAside() {
  KeptReference aside;
  aside.kept = (setup.fileType & referenceBit) != 0;
  if (!aside.kept) return aside;
  aside.firstBand = spectrum.firstBand;
  aside.bandCount = spectrum.bandCount;
  std::copy(std::begin(spectrum.referencePower), std::end(spectrum.referencePower), aside.power);
  std::memcpy(aside.name, setup.refFileName, sizeof aside.name);
  // The kept copy already has the old lower end; bandCount is left unchanged here.
  spectrum.firstBand = 0;
  return aside;
}

void bringReferenceBack(const KeptReference& aside) {
  // Without the kept test, an unfilled copy would overwrite the reference with zeros and an empty
  // band range.
  if (!aside.kept || (setup.fileType & referenceBit) == 0) return;
  spectrum.firstBand = aside.firstBand;
  spectrum.bandCount = aside.bandCount;
  std::copy(std::begin(aside.power), std::end(aside.power), spectrum.referencePower);
  std::memcpy(setup.refFileName, aside.name, sizeof aside.name);
}
