#include "soundcard/test_tone.h"

#include <cmath>

#include "platform/ports.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/dsp_protocol.h"

namespace {

constexpr std::uint16_t oplIndexPort = 0x388;
constexpr std::uint16_t oplDataPort = 0x389;
constexpr double lowestBlockFrequency = 97.654672;
constexpr double log2OfE = 1.442695;
constexpr double fNumberPerHz = 20.971859;  // 2048 / lowestBlockFrequency

struct ToneRegisters {
  std::uint8_t multiplier;   // 0x20
  std::uint8_t attenuation;  // 0x40
  std::uint8_t fNumberLow;   // 0xA0
  std::uint8_t keyBlock;     // 0xB0
};

void clearOpl() {
  for (int reg = 0x00; reg <= 0xFF; ++reg) writeOpl(static_cast<std::uint8_t>(reg), 0);
}

void openFmPath() {
  const MixerChip mixer = cardCapabilities().mixer;
  if (mixer == MixerChip::ct1345) {
    writeMixer(0x26, 0xEE, 0xEE);
  } else if (mixer == MixerChip::ct1745) {
    writeMixer(0x34, 0xF8, 0xF8);
    writeMixer(0x35, 0xF8, 0xF8);
  }
}

// 0.75 dB per step in 6 bits: anything quieter than the field can say gets
// the quietest setting, anything above 0 dB the loudest.
std::uint8_t attenuationSteps(double level) {
  double steps = std::ceil(-level / 0.75 - 0.5);
  if (!(steps > 0)) return 0;
  if (steps > 63) return 63;
  return static_cast<std::uint8_t>(steps);
}

ToneRegisters toneRegisters(double frequency, double level) {
  double octave = std::ceil(std::log(frequency / lowestBlockFrequency) * log2OfE);
  int block = octave > 0 ? static_cast<int>(std::fmin(octave, 16.0)) : 0;
  int shift = 0;
  if (block > 6) {
    shift = block - 6;
    block = 6;
  }
  long divisor = 2L << (block + shift);
  double fNumber = std::floor(frequency * fNumberPerHz / divisor);
  // The F-number field has 10 bits; only frequencies near 50 kHz reach them.
  int f = fNumber > 0 ? static_cast<int>(std::fmin(fNumber, 1023.0)) : 0;
  return {static_cast<std::uint8_t>((0x21 << shift) & 0xFF), attenuationSteps(level),
          static_cast<std::uint8_t>(f & 0xFF),
          static_cast<std::uint8_t>((f >> 8) + (block + 1) * 4 + 0x20)};
}

}  // namespace

void writeOpl(std::uint8_t reg, std::uint8_t value) {
  outPort(oplIndexPort, reg);
  delayMs(1);
  outPort(oplDataPort, value);
  delayMs(1);
}

void setTestTone(std::int16_t mode, double frequency, double level) {
  if (mode == 1 || mode == -1) clearOpl();
  if (mode < 0) return;
  openFmPath();
  ToneRegisters tone = toneRegisters(frequency, level);
  writeOpl(0x20, tone.multiplier);
  writeOpl(0x40, tone.attenuation);
  writeOpl(0x60, 0xF0);  // attack 15, decay 0
  writeOpl(0x80, 0x0F);  // sustain loudest, release 15
  writeOpl(0xC0, 0x01);  // additive: the silent second operator adds nothing
  writeOpl(0xE0, 0x00);  // sine
  writeOpl(0xA0, tone.fNumberLow);
  writeOpl(0xB0, tone.keyBlock);
  writeOpl(0xB1, 0x00);
  writeOpl(0xB2, 0x00);
  writeOpl(0xB3, 0x00);
}
