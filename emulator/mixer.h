#pragma once
// The card's mixer chip (CT1345 or CT1745): its register file with the reset
// values, the index/data port pair, and what the fields mean for the
// recording and the line output.
//
// Gains as modelled (dB relative to the analyser's 0 dB setting):
//   CT1745 volume fields (5 bits, bits 7-3): 2 * (field - 31), 31 = 0 dB,
//     0 = -62 dB; input gain (bits 7-6 of 0x3F/0x40): 6 * (field - 3).
//   CT1345 volume fields (3 bits, bits 7-5 and 3-1): 8 * (field - 7),
//     7 = 0 dB, 0 = -56 dB; microphone (bits 2-1 of 0x0A): 8 * (field - 3).
// The converter records mono: the mean of its left and right inputs.
// The CT1745 keeps the CT1345's volume registers (0x04, 0x0A, 0x22, 0x26,
// 0x28, 0x2E) as windows onto its own fields: 4 bits a side (bits 7-4 left,
// 3-0 right) onto the upper 4 bits of the 5-bit fields, the microphone's 3
// bits (2-0) onto the upper 3 bits of 0x3A; a write sets the field's lower
// bits, so the loudest old setting is the new field's 0 dB. It has no
// source select at 0x0C: its input switches (0x3D, 0x3E) decide alone.
// The CT1745's resource registers (0x80, 0x81) show the card's jumpers
// from power-on and after every reset.
#include <array>
#include <cstdint>

#include "emulator/card_description.h"

// The CT1745 register that shows the DSP's pending interrupts.
constexpr std::uint8_t ct1745InterruptStatus = 0x82;

class Mixer {
 public:
  explicit Mixer(const CardDescription& card);
  MixerChip chip() const { return chip_; }
  void reset();
  void selectRegister(std::uint8_t index) { index_ = index; }
  std::uint8_t selected() const { return index_; }
  std::uint8_t read() const { return reg(index_); }
  void write(std::uint8_t value);
  std::uint8_t reg(std::uint8_t index) const;

  // Linear gains from a jack's full-scale voltage to the converter's full
  // scale; 0 when the jack is not routed to the converter.
  double lineGain() const;
  double micGain() const;
  // Linear gain of the FM synthesiser to the line output.
  double fmOutputGain() const;

 private:
  MixerChip chip_;
  std::uint8_t dmaJumpers_;  // one bit per DMA channel the card uses
  std::uint8_t index_ = 0;
  std::array<std::uint8_t, 256> registers_{};
};

double decibelsToGain(double db);
