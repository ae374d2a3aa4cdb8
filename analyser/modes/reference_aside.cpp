/*
 * Holds one copy of the reference powers, band range and file name while a mode uses the shared
 * spectrum for itself. The kept flag links the two calls: without a reference set aside, nothing
 * is put back.
 */
#include "analyser/modes/reference_aside.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "analyser/analyser_setup.h"
#include "analyser/spectrum_data.h"

namespace {

constexpr std::int16_t referenceBit = 2;

struct KeptReference {
  bool kept = false;
  std::int16_t firstBand = 0;
  std::int16_t bandCount = 0;
  double power[maxBands] = {};
  // Sized like the setup's field, so the name is copied whole in both directions.
  char name[sizeof setup.refFileName] = {};
};

KeptReference aside;

}  // namespace

void setReferenceAside() {
  aside.kept = (setup.fileType & referenceBit) != 0;
  if (!aside.kept) return;
  aside.firstBand = spectrum.firstBand;
  aside.bandCount = spectrum.bandCount;
  std::copy(std::begin(spectrum.referencePower), std::end(spectrum.referencePower), aside.power);
  std::memcpy(aside.name, setup.refFileName, sizeof aside.name);
  spectrum.firstBand = 0;
}

void bringReferenceBack() {
  // The restored fileType decides here, so it must be back in force before this call.
  if (!aside.kept || (setup.fileType & referenceBit) == 0) return;
  aside.kept = false;
  spectrum.firstBand = aside.firstBand;
  spectrum.bandCount = aside.bandCount;
  std::copy(std::begin(aside.power), std::end(aside.power), spectrum.referencePower);
  std::memcpy(setup.refFileName, aside.name, sizeof aside.name);
}
