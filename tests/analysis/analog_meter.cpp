/*
 * Simulates a sound level meter in the time domain, as a reference to compare other results with.
 * The signal runs through an A and a C network built from first-order stages; the squared outputs
 * feed the energy sums and the fast and slow averages, and the C output also gives the peak.
 * analogA and analogC give the same weightings as plain functions of frequency, with gain 1 at
 * 1000 Hz.
 */
#include "tests/analysis/analog_meter.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Corner frequencies in Hz; p1 and p4 count twice, through the square in rawC and the doubled
// stages in network.
constexpr double p1 = 20.598997, p2 = 107.65265, p3 = 737.86223, p4 = 12194.217;

double highPass(double f, double p) {
  return f / std::sqrt(f * f + p * p);
}
double lowPass(double f, double p) {
  return p / std::sqrt(f * f + p * p);
}
double rawC(double f) {
  return std::pow(highPass(f, p1) * lowPass(f, p4), 2);
}
double rawA(double f) {
  return rawC(f) * highPass(f, p2) * highPass(f, p3);
}

// dy/dt = w (u - y) over one grid step h, u linear from u0 to u1.
struct LowPassStage {
  double decay, rise, slope;  // e^-wh, 1 - e^-wh, 1 - (1 - e^-wh) / (wh)
  double y = 0;
  // rise must stay declared before slope, which is computed from it. expm1 keeps the digits that 1
  // - e^-wh would lose for a small step.
  LowPassStage(double w, double h)
      : decay(std::exp(-w * h)), rise(-std::expm1(-w * h)), slope(1 - rise / (w * h)) {}
  double step(double u0, double u1) {
    // Exact for a straight-line input: with wh = 1, y = 0 and u going from 0 to 1, y becomes
    // 0.368.
    y = decay * y + rise * u0 + (u1 - u0) * slope;
    return y;
  }
};

// A chain of first-order stages; a high-pass stage passes u minus its low pass.
struct Network {
  struct Stage {
    LowPassStage low;
    bool highPass;
    double lastIn = 0, lastOut = 0;
  };
  std::vector<Stage> stages;
  double gain;
  double step(double u) {
    // The output of one stage is the input of the next, so lastIn holds a different signal in
    // each.
    for (Stage& s : stages) {
      const double low = s.low.step(s.lastIn, u);
      const double out = s.highPass ? u - low : low;
      s.lastIn = u;
      u = out;
    }
    return gain * u;
  }
};

Network network(bool aWeighting, double h) {
  Network n;
  auto add = [&n, h](double pole, bool high) {
    n.stages.push_back({LowPassStage(2 * std::numbers::pi * pole, h), high});
  };
  add(p1, true);
  add(p1, true);
  if (aWeighting) {
    add(p2, true);
    add(p3, true);
  }
  add(p4, false);
  add(p4, false);
  // Brings the gain at 1000 Hz to 1.
  n.gain = 1.0 / (aWeighting ? rawA(1000.0) : rawC(1000.0));
  return n;
}

}  // namespace

double analogA(double hz) {
  return rawA(hz) / rawA(1000.0);
}
double analogC(double hz) {
  return rawC(hz) / rawC(1000.0);
}

AnalogFigures simulateAnalogMeter(const std::function<double(double)>& signal, double seconds,
                                  double gridRate) {
  const double h = 1.0 / gridRate;
  Network a = network(true, h), c = network(false, h);
  // Time constants of 125 ms and 1 s, applied to the squared signal.
  LowPassStage fast(1 / 0.125, h), slow(1 / 1.0, h);
  AnalogFigures fig;
  double lastA2 = 0, lastC2 = 0;
  const long steps = std::lround(seconds * gridRate);
  for (long k = 1; k <= steps; ++k) {
    const double u = signal(k * h);
    const double pa = a.step(u), pc = c.step(u);
    const double a2 = pa * pa, c2 = pc * pc;
    // Trapezoid rule between two grid points, so the last squares may be replaced only after the
    // sums and averages have used them.
    fig.aEnergy += 0.5 * (a2 + lastA2) * h;
    fig.cEnergy += 0.5 * (c2 + lastC2) * h;
    fig.afMax = std::max(fig.afMax, fast.step(lastA2, a2));
    fig.asMax = std::max(fig.asMax, slow.step(lastA2, a2));
    fig.cPeak = std::max(fig.cPeak, std::fabs(pc));
    lastA2 = a2;
    lastC2 = c2;
  }
  return fig;
}
