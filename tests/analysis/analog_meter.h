#pragma once
// The sound level meter as its definition has it, for the tests' ideal
// values: the analog A and C networks (real poles at 20.598997, 107.65265,
// 737.86223 and 12194.217 Hz, 0 dB at 1 kHz) and exact exponential
// averaging, simulated on a grid far finer than any sampling rate, each
// first-order stage integrated exactly for an input that is linear between
// grid points.
#include <functional>

struct AnalogFigures {
  double aEnergy = 0, cEnergy = 0;  // integrals of the squared weighted signal, s
  double afMax = 0, asMax = 0;      // mean squares
  double cPeak = 0;                 // magnitude
};

// The analog magnitude at hz, 1 at 1 kHz.
double analogA(double hz);
double analogC(double hz);

// signal(t) from 0 to seconds, on a grid of gridRate points per second.
AnalogFigures simulateAnalogMeter(const std::function<double(double)>& signal, double seconds,
                                  double gridRate);
