#pragma once
// The card's FM synthesiser at ports 0x388 (index) and 0x389 (data): its
// register file and a synthesis of what a steady tone needs. Each keyed-on
// voice sounds its operators as plain waveforms (no modulation, no
// envelope transients): the carrier, and in additive connection the
// modulator as well. An operator with attack rate 0 never sounds; with
// decay rate 0 it stays at full level, otherwise at its sustain level.
// The chip runs from the ISA bus's 14.31818 MHz oscillator divided by 288
// (about 49716 samples a second); each sample an operator's phase advances
// by F-number * multiplier * 2^block / 2^20 cycles. Total level 0.75 dB a
// step.
#include <array>
#include <cstdint>
#include <vector>

constexpr double oplSampleRate = 14318180.0 / 288;

struct OplTone {
  double hz;
  double amplitude;     // 1.0 = full level
  int waveform;         // 0 sine, 1 half sine, 2 rectified sine, 3 quarter pulses
  double phaseAtStart;  // cycles at startSeconds
  double startSeconds;
  int slot;  // operator register offset, to follow one operator across changes
};

class Opl {
 public:
  Opl() { registers_.fill(0); }
  std::uint8_t readStatus() const { return 0x00; }  // no timer has expired
  void selectRegister(std::uint8_t index) { index_ = index; }
  void write(std::uint8_t value, double seconds);
  std::uint8_t reg(std::uint8_t index) const { return registers_[index]; }
  // The operators sounding now.
  const std::vector<OplTone>& tones() const { return tones_; }
  // Output at a moment in units of the full level.
  double output(double seconds) const;

 private:
  void rebuildTones(double seconds);
  std::uint8_t index_ = 0;
  std::array<std::uint8_t, 256> registers_{};
  std::vector<OplTone> tones_;
};

// The operators' waveforms as the waveform select register numbers them.
enum OplWaveform : int { oplSine = 0, oplHalfSine = 1, oplRectifiedSine = 2, oplQuarterPulses = 3 };
double oplWaveform(int waveform, double phase);
