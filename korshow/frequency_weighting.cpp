/*
 * Computes the A and C weightings as a ratio of squared frequencies turned into dB, while Z and
 * unknown values give 0 dB.
 */
#include "korshow/frequency_weighting.h"

#include <cmath>

namespace {

// The poles of the standard's weighting functions, in Hz.
constexpr double f1 = 20.598997;
constexpr double f2 = 107.65265;
constexpr double f3 = 737.86223;
constexpr double f4 = 12194.217;
// The normalisations that give 0 dB at 1000 Hz.
constexpr double a1000 = -2.000;
constexpr double c1000 = -0.062;

double square(double x) {
  return x * x;
}

double cWeighting(double f) {
  const double ratio =
      square(f4) * square(f) / ((square(f) + square(f1)) * (square(f) + square(f4)));
  // At 1000 Hz the ratio alone gives about -0.062 dB; subtracting c1000 lifts that to 0. A
  // frequency of 0 would make the ratio 0 and the result minus infinity.
  return 20.0 * std::log10(ratio) - c1000;
}

double aWeighting(double f) {
  const double ratio =
      square(f4) * square(square(f)) /
      ((square(f) + square(f1)) * std::sqrt((square(f) + square(f2)) * (square(f) + square(f3))) *
       (square(f) + square(f4)));
  return 20.0 * std::log10(ratio) - a1000;
}

}  // namespace

double weightingDb(Weighting weighting, double frequency) {
  switch (weighting) {
    case weightingA:
      return aWeighting(frequency);
    case weightingC:
      return cWeighting(frequency);
    default:
      return 0.0;
  }
}

const char* weightingLetter(Weighting weighting) {
  static const char* const letters[] = {"Z", "A", "C"};
  // Indexed by the enum's value, so the letters must stay in the order of Weighting.
  return letters[weighting];
}
