/*
 * Derives a corrected sampling rate from a recorded tone: the strongest transform line is found,
 * turned into a frequency, and the rate is scaled by that frequency's distance from the nominal
 * tone.
 */
#include "analyser/modes/frequency_check.h"

#include <algorithm>

#include "analyser/analyser_setup.h"
#include "analyser/analysis/line_powers.h"
#include "soundcard/sample_buffers.h"

namespace {

constexpr double toneFrequency = 1000.0;
constexpr double largestDeviation = 1.03;
constexpr double highestRate = 65535.0;

}  // namespace

std::int16_t strongestLine() {
  const int lines = setup.blockSize / 2;
  std::int16_t strongest = 0;
  double largest = 0.0;
  for (int i = 0; i < lines; ++i) {
    const double power = linePower(fftRe[i], fftIm[i]);
    if (power > largest) {
      largest = power;
      strongest = static_cast<std::int16_t>(i);
    }
  }
  return strongest;
}

double lineFrequency(std::int16_t line) {
  return static_cast<double>(line) * setup.sampleRate / setup.blockSize;
}

std::uint16_t rateForCalibrationTone(double peak, std::uint16_t rate) {
  // Without a tone there is nothing to correct by.
  if (!(peak > 0.0)) return rate;
  // The larger of the two ratios is never below 1, so one limit serves both directions. 975 Hz
  // gives 1.026 and keeps the rate; 960 Hz gives 1.042 and turns 44100 into 45937.
  const double deviation = std::max(peak / toneFrequency, toneFrequency / peak);
  if (!(deviation > largestDeviation)) return rate;
  const double corrected = rate * toneFrequency / peak;
  // A rate the card cannot be told is no correction.
  if (!(corrected >= 1.0 && corrected <= highestRate)) return rate;
  return static_cast<std::uint16_t>(corrected);
}
