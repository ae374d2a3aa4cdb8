/*
 * Turns register writes into a list of sounding operators, and that list into output. Each data
 * write stores its byte at the index selected before, then rebuilds the whole list from the
 * registers, stamped with the write's time. Reading the output changes nothing: phase follows from
 * the time elapsed since that stamp, so writes and reads must share one clock in seconds.
 */
#include "emulator/opl.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double decibelsPerLevelStep = 0.75;
constexpr double decibelsPerSustainStep = 3.0;
constexpr std::array<double, 16> multipliers = {0.5, 1, 2,  3,  4,  5,  6,  7,
                                                8,   9, 10, 10, 12, 12, 15, 15};
// Register offset of the first operator of each voice; the second is 3 above.
constexpr std::array<int, 9> operatorOffset = {0, 1, 2, 8, 9, 10, 16, 17, 18};

// Cycles an operator advances per sample of the chip.
double phaseIncrement(int fNumber, double multiplier, int block) {
  // F-number 580, multiplier 1 and block 4 give 580 / 65536 = 0.00885 cycles a sample, about 440
  // Hz at the chip's rate.
  return fNumber * multiplier * std::ldexp(1.0, block - 20);
}

double cyclesAt(const OplTone& t, double seconds) {
  return t.phaseAtStart + t.hz * (seconds - t.startSeconds);
}

}  // namespace

double oplWaveform(int waveform, double phase) {
  double s = std::sin(2 * std::numbers::pi * phase);
  switch (waveform) {
    case oplHalfSine:
      return s > 0 ? s : 0;
    case oplRectifiedSine:
      return std::fabs(s);
    case oplQuarterPulses:
      // Sounds in the first and third quarters of the cycle; the phase must not be negative, as
      // fmod keeps the sign.
      return std::fmod(phase, 0.5) < 0.25 ? std::fabs(s) : 0;
    default:
      return s;
  }
}

void Opl::write(std::uint8_t value, double seconds) {
  registers_[index_] = value;
  rebuildTones(seconds);
}

// Keeps the phase of an operator that goes on sounding, so that a retune
// does not click.
void Opl::rebuildTones(double seconds) {
  std::vector<OplTone> previous = std::move(tones_);
  tones_.clear();
  bool waveformSelect = (registers_[0x01] & 0x20) != 0;
  for (int voice = 0; voice < 9; ++voice) {
    std::uint8_t b = registers_[0xB0 + voice];
    if (!(b & 0x20)) continue;
    int fNumber = registers_[0xA0 + voice] | ((b & 3) << 8);
    int block = (b >> 2) & 7;
    bool additive = registers_[0xC0 + voice] & 1;
    for (int op = additive ? 0 : 1; op < 2; ++op) {
      int slot = operatorOffset[voice] + 3 * op;
      if ((registers_[0x60 + slot] >> 4) == 0) continue;  // attack rate 0: silent
      double attenuation = (registers_[0x40 + slot] & 0x3F) * decibelsPerLevelStep;
      // Total level 8 with sustain 2 gives 6 + 6 = 12 dB, an amplitude of about 0.25.
      if ((registers_[0x60 + slot] & 0x0F) != 0)
        attenuation += (registers_[0x80 + slot] >> 4) * decibelsPerSustainStep;
      OplTone t;
      t.hz = phaseIncrement(fNumber, multipliers[registers_[0x20 + slot] & 0x0F], block) *
             oplSampleRate;
      t.amplitude = std::pow(10.0, -attenuation / 20);
      t.waveform = waveformSelect ? registers_[0xE0 + slot] & 3 : 0;
      t.startSeconds = seconds;
      t.slot = slot;
      t.phaseAtStart = 0.0;
      // A slot absent from the old list, such as one just keyed on, starts at phase 0.
      for (const OplTone& p : previous)
        if (p.slot == slot) t.phaseAtStart = cyclesAt(p, seconds);
      tones_.push_back(t);
    }
  }
}

double Opl::output(double seconds) const {
  double sum = 0;
  for (const OplTone& t : tones_) {
    double cycles = cyclesAt(t, seconds);
    sum += t.amplitude * oplWaveform(t.waveform, cycles - std::floor(cycles));
  }
  // The sum is not scaled by the number of operators, so it can exceed 1.
  return sum;
}
