#include "emulator/mixer.h"

#include <cmath>

namespace {

enum Ct1745 : std::uint8_t {
  masterLeft = 0x30,
  fmLeft = 0x34,
  lineLeft = 0x38,
  lineRight = 0x39,
  micVolume = 0x3A,
  inputLeft = 0x3D,
  inputRight = 0x3E,
  inputGainLeft = 0x3F,
  inputGainRight = 0x40,
  irqSelect = 0x80,
  dmaSelect = 0x81,
};
enum Ct1345 : std::uint8_t {
  micVolume1345 = 0x0A,
  inputControl = 0x0C,
  master1345 = 0x22,
  fm1345 = 0x26,
  line1345 = 0x2E,
};
enum InputSwitch : std::uint8_t { switchLineLeft = 0x10, switchLineRight = 0x08, switchMic = 0x01 };

double ct1745Volume(std::uint8_t value) {
  return decibelsToGain(2.0 * ((value >> 3) - 31));
}
double ct1745InputGain(std::uint8_t value) {
  return decibelsToGain(6.0 * ((value >> 6) - 3));
}
double ct1345Field(int field) {
  return decibelsToGain(8.0 * (field - 7));
}
// Mean of the left (bits 7-5) and right (bits 3-1) fields of a stereo register.
double ct1345Stereo(std::uint8_t value) {
  return (ct1345Field(value >> 5) + ct1345Field((value >> 1) & 7)) / 2;
}

// A CT1345 volume register as the CT1745 shows it: the upper bits of its own
// fields, left (and right) side by side.
struct Ct1345Window {
  std::uint8_t index;
  std::uint8_t left, right;  // the CT1745 fields; right 0 for the mono microphone
};
constexpr Ct1345Window ct1345Windows[] = {
    {0x04, 0x32, 0x33},
    {0x22, 0x30, 0x31},
    {0x26, 0x34, 0x35},
    {0x28, 0x36, 0x37},
    {line1345, lineLeft, lineRight},
    {micVolume1345, micVolume, 0},
};

const Ct1345Window* ct1345Window(MixerChip chip, std::uint8_t index) {
  if (chip != MixerChip::ct1745) return nullptr;
  for (const Ct1345Window& w : ct1345Windows)
    if (w.index == index) return &w;
  return nullptr;
}

// A stereo window carries 4 bits of each side's field, the microphone's 3.
int windowBits(const Ct1345Window& w) {
  return w.right ? 4 : 3;
}

// The field (bits 7-3 of a CT1745 register) with its upper bits from the
// window and the rest set.
std::uint8_t fieldFromWindow(int value, int bits) {
  int lowerBits = 5 - bits;
  int field = (value << lowerBits) | ((1 << lowerBits) - 1);
  return static_cast<std::uint8_t>(field << 3);
}

int windowFromField(std::uint8_t reg, int bits) {
  return reg >> (8 - bits);
}

// The card's jumpers: IRQ 5 (bit 1 of the IRQ select register), its channels.
constexpr std::uint8_t irq5 = 0x02;

std::uint8_t dmaJumpers(const CardDescription& card) {
  int dma = 1 << card.dma8;
  if (card.dma16 >= 0) dma |= 1 << card.dma16;
  return static_cast<std::uint8_t>(dma);
}

}  // namespace

double decibelsToGain(double db) {
  return std::pow(10.0, db / 20.0);
}

Mixer::Mixer(const CardDescription& card) : chip_(card.mixer), dmaJumpers_(dmaJumpers(card)) {
  reset();
}

void Mixer::reset() {
  registers_.fill(0);
  if (chip_ == MixerChip::ct1345) {
    registers_[0x04] = registers_[master1345] = registers_[fm1345] = 0x99;
  } else if (chip_ == MixerChip::ct1745) {
    for (std::uint8_t r : {0x30, 0x31, 0x32, 0x33, 0x34, 0x35}) registers_[r] = 0xC0;
    registers_[0x3C] = 0x1F;
    registers_[inputLeft] = 0x15;
    registers_[inputRight] = 0x0B;
    for (std::uint8_t r : {0x44, 0x45, 0x46, 0x47}) registers_[r] = 0x80;
    registers_[irqSelect] = irq5;
    registers_[dmaSelect] = dmaJumpers_;
  }
}

std::uint8_t Mixer::reg(std::uint8_t index) const {
  const Ct1345Window* w = ct1345Window(chip_, index);
  if (!w) return registers_[index];
  int bits = windowBits(*w);
  if (!w->right) return static_cast<std::uint8_t>(windowFromField(registers_[w->left], bits));
  return static_cast<std::uint8_t>(windowFromField(registers_[w->left], bits) << 4 |
                                   windowFromField(registers_[w->right], bits));
}

void Mixer::write(std::uint8_t value) {
  if (index_ == 0x00) return reset();
  const Ct1345Window* w = ct1345Window(chip_, index_);
  if (!w) {
    registers_[index_] = value;
  } else if (!w->right) {
    registers_[w->left] = fieldFromWindow(value & 0x07, windowBits(*w));
  } else {
    registers_[w->left] = fieldFromWindow(value >> 4, windowBits(*w));
    registers_[w->right] = fieldFromWindow(value & 0x0F, windowBits(*w));
  }
}

double Mixer::lineGain() const {
  if (chip_ == MixerChip::none) return 1.0;
  if (chip_ == MixerChip::ct1345) {
    bool lineSelected = ((registers_[inputControl] >> 1) & 3) == 3;
    return lineSelected ? ct1345Stereo(registers_[line1345]) : 0.0;
  }
  // A mono plug feeds line left and right alike; each side of the converter
  // adds the line channels its switches select, through their volumes.
  auto side = [&](std::uint8_t switches, std::uint8_t inputGain) {
    double sum = 0;
    if (switches & switchLineLeft) sum += ct1745Volume(registers_[lineLeft]);
    if (switches & switchLineRight) sum += ct1745Volume(registers_[lineRight]);
    return sum * ct1745InputGain(inputGain);
  };
  return (side(registers_[inputLeft], registers_[inputGainLeft]) +
          side(registers_[inputRight], registers_[inputGainRight])) /
         2;
}

double Mixer::micGain() const {
  if (chip_ == MixerChip::none) return 1.0;
  if (chip_ == MixerChip::ct1345) {
    int source = (registers_[inputControl] >> 1) & 3;
    bool micSelected = source == 0 || source == 2;
    return micSelected ? decibelsToGain(8.0 * (((registers_[micVolume1345] >> 1) & 3) - 3)) : 0.0;
  }
  double volume = ct1745Volume(registers_[micVolume]);
  double left =
      (registers_[inputLeft] & switchMic) ? ct1745InputGain(registers_[inputGainLeft]) : 0;
  double right =
      (registers_[inputRight] & switchMic) ? ct1745InputGain(registers_[inputGainRight]) : 0;
  return volume * (left + right) / 2;
}

double Mixer::fmOutputGain() const {
  if (chip_ == MixerChip::none) return 1.0;
  if (chip_ == MixerChip::ct1345)
    return ct1345Stereo(registers_[fm1345]) * ct1345Stereo(registers_[master1345]);
  double left = ct1745Volume(registers_[fmLeft]) * ct1745Volume(registers_[masterLeft]);
  double right = ct1745Volume(registers_[fmLeft + 1]) * ct1745Volume(registers_[masterLeft + 1]);
  return (left + right) / 2;
}
