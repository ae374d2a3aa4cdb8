#include "analyser/modes/spectrum_band_value.h"

#include <cmath>

#include "analyser/analyser_setup.h"
#include "analyser/input_level.h"
#include "analyser/spectrum_data.h"
#include "soundcard/sound_card_config.h"

namespace {

// The display holds band powers at the floor; a file must not get the
// logarithm of a power that has not been measured.
double averagedBandPower(std::int16_t band) {
  double power = spectrum.averagedPower[band];
  return power < soundCard.powerFloor ? soundCard.powerFloor : power;
}

}  // namespace

double spectrumBandValue(std::int16_t band) {
  const double power = averagedBandPower(band);
  if (setup.resultType == 1) return zeroDbVolts * std::sqrt(power / spectrum.referencePower[band]);
  const double reference = (setup.fileType & 2) != 0 ? spectrum.referencePower[band] : 1.0;
  return 20.0 * std::log10(zeroDbVolts) + 10.0 * std::log10(power / reference);
}
