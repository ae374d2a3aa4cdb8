/*
 * Checks the mixer at three depths: the gains computed from its registers, the register values
 * read back through the ports, and the level of a recorded sine. The first kind builds a bare
 * Mixer for each case, so nothing carries over. The others use the machine set up by
 * configureMachine, which they call before touching the ports; those that record also reset the
 * DSP first. A recording passes through DMA into memory at 0x20000, where it stays for a test to
 * look at the samples themselves.
 */
#include "emulator/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "emulator/machine.h"
#include "platform/ports.h"
#include "tests/emulator/card_driver.h"

namespace {

// Takes an amplitude ratio, hence the factor 20: a gain of 0.5 is about -6.02 dB. A gain of 0
// gives minus infinity, so inputs that are switched off are compared as plain gains instead.
double decibels(double gain) {
  return 20 * std::log10(gain);
}

struct FieldCase {
  MixerChip chip;
  // Register and value pairs, written in this order to a mixer that is still in its reset state.
  std::vector<std::pair<std::uint8_t, std::uint8_t>> writes;
  double lineDb, micDb;  // NAN: not routed
};

TEST(Mixer, FieldsDecideGainAndSource) {
  const double off = NAN;
  // On the CT1745 the upper five bits of a volume count in 2 dB steps below 31: 0xD0 is 26, so -10
  // dB. The upper two bits of 0x3F and 0x40 add 6 dB steps below 3, so 0x00 there costs 18 dB. A
  // CT1345 line nibble counts in 4 dB steps below 15: 0xD is -8 dB. Its source is in bits 2 and 1
  // of 0x0C: 3 is line, 1 is CD, 0 and 2 are the microphone. The -80 dB cases are a reset volume
  // of -62 dB plus the -18 dB input gain.
  const FieldCase cases[] = {
      {MixerChip::ct1745,
       {{0x3D, 0x10}, {0x3E, 0x08}, {0x38, 0xF8}, {0x39, 0xF8}, {0x3F, 0xC0}, {0x40, 0xC0}},
       0,
       off},
      {MixerChip::ct1745,
       {{0x3D, 0x08}, {0x3E, 0x10}, {0x38, 0xD0}, {0x39, 0xD0}, {0x3F, 0xC0}, {0x40, 0xC0}},
       -10,
       off},
      {MixerChip::ct1745,
       {{0x3D, 0x10}, {0x3E, 0x08}, {0x38, 0x00}, {0x39, 0x00}, {0x3F, 0xC0}, {0x40, 0xC0}},
       -62,
       off},
      {MixerChip::ct1745,
       {{0x3D, 0x10}, {0x3E, 0x08}, {0x38, 0xF8}, {0x39, 0xF8}, {0x3F, 0x00}, {0x40, 0x00}},
       -18,
       off},
      {MixerChip::ct1745,
       {{0x3D, 0x01}, {0x3E, 0x01}, {0x3A, 0xF8}, {0x3F, 0xC0}, {0x40, 0xC0}},
       off,
       0},
      {MixerChip::ct1745,
       {{0x3D, 0x01}, {0x3E, 0x01}, {0x3A, 0xC8}, {0x3F, 0xC0}, {0x40, 0xC0}},
       off,
       -12},
      {MixerChip::ct1345, {{0x0C, 0x2E}, {0x2E, 0xFF}}, 0, off},
      {MixerChip::ct1345, {{0x0C, 0x2E}, {0x2E, 0xDD}}, -8, off},
      {MixerChip::ct1345, {{0x0C, 0x2E}, {0x2E, 0x11}}, -56, off},
      {MixerChip::ct1345, {{0x0C, 0x2C}, {0x0A, 0x07}}, off, 0},
      {MixerChip::ct1345, {{0x0C, 0x28}, {0x0A, 0x02}}, off, -16},
      {MixerChip::ct1345, {{0x0C, 0x2A}, {0x0A, 0x07}, {0x2E, 0xFF}}, off, off},  // CD selected
      {MixerChip::none, {}, 0, 0},
      // The CT1345's registers on a CT1745: the volumes reach its fields, the
      // source select does nothing, and the input gain stays at -18 dB.
      {MixerChip::ct1745, {{0x0C, 0x2C}, {0x2E, 0xFF}}, -18, -80},
      {MixerChip::ct1745, {{0x0C, 0x2E}, {0x2E, 0xEE}}, -22, -80},
      {MixerChip::ct1745, {{0x0C, 0x2E}, {0x0A, 0x07}}, -80, -18},
  };
  for (const FieldCase& c : cases) {
    CardDescription card;
    card.mixer = c.chip;
    Mixer mixer(card);
    for (auto [reg, value] : c.writes) {
      // The value goes to the register selected last, so the selection has to come first.
      mixer.selectRegister(reg);
      mixer.write(value);
    }
    SCOPED_TRACE(testing::Message() << "chip " << int(c.chip) << " first write "
                                    << int(c.writes.empty() ? 0 : c.writes[0].second));
    // An input that is not routed must have a gain of exactly zero, not just a very low one.
    if (std::isnan(c.lineDb))
      EXPECT_EQ(mixer.lineGain(), 0.0);
    else
      EXPECT_NEAR(decibels(mixer.lineGain()), c.lineDb, 1e-9);
    if (std::isnan(c.micDb))
      EXPECT_EQ(mixer.micGain(), 0.0);
    else
      EXPECT_NEAR(decibels(mixer.micGain()), c.micDb, 1e-9);
  }
}

TEST(Mixer, ResetRestoresTheResetValues) {
  ASSERT_EQ(configureMachine("sb16"), "");
  // Moves two registers away from their reset values first, so that a reset that did nothing would
  // be noticed. Writing register 0 is what resets; the value does not matter, as 0xFF here and
  // 0x00 on the other card show.
  driverWriteMixer(0x220, 0x3D, 0x7F);
  driverWriteMixer(0x220, 0x30, 0xF8);
  driverWriteMixer(0x220, 0x00, 0xFF);
  // 0x81 is different from the rest: it shows the card's DMA channels, one bit each, and 0x22
  // means channels 1 and 5.
  const std::pair<std::uint8_t, std::uint8_t> ct1745[] = {{0x30, 0xC0}, {0x34, 0xC0}, {0x38, 0x00},
                                                          {0x3C, 0x1F}, {0x3D, 0x15}, {0x3E, 0x0B},
                                                          {0x3F, 0x00}, {0x44, 0x80}, {0x81, 0x22}};
  for (auto [reg, value] : ct1745)
    EXPECT_EQ(driverReadMixer(0x220, reg), value) << std::hex << int(reg);

  ASSERT_EQ(configureMachine("sbpro base=240"), "");
  driverWriteMixer(0x240, 0x22, 0xEE);
  driverWriteMixer(0x240, 0x00, 0x00);
  EXPECT_EQ(driverReadMixer(0x240, 0x22), 0x99);
  EXPECT_EQ(driverReadMixer(0x240, 0x0C), 0x00);

  ASSERT_EQ(configureMachine("sb20"), "");
  EXPECT_EQ(driverReadMixer(0x220, 0x22), 0xFF) << "no mixer on this card";
}

// What the CT1745 keeps of the CT1345's volume registers: each a window onto
// the upper bits of its own fields, in both directions.
TEST(Mixer, Ct1745ShowsTheCt1345VolumesAsItsOwnFields) {
  struct WindowCase {
    std::uint8_t reg, written;
    std::uint8_t left, leftField, right, rightField;  // right 0: a mono field
    std::uint8_t readBack;
  };
  // A nibble n becomes the five-bit field 2n + 1 in the upper bits: 0xE gives 29, stored as 0xE8,
  // and 0 gives 1, stored as 0x08. The three microphone bits become 4n + 3, so 1 gives 7, stored
  // as 0x38. Reading takes the upper bits again, which returns the number written.
  const WindowCase cases[] = {
      {0x2E, 0xEE, 0x38, 0xE8, 0x39, 0xE8, 0xEE},  // line 14 = -4 dB
      {0x2E, 0xF0, 0x38, 0xF8, 0x39, 0x08, 0xF0},  // 15 = 0 dB, 0 = -60 dB
      {0x04, 0x00, 0x32, 0x08, 0x33, 0x08, 0x00},  // voice
      {0x22, 0x5A, 0x30, 0x58, 0x31, 0xA8, 0x5A},  // master
      {0x26, 0xEE, 0x34, 0xE8, 0x35, 0xE8, 0xEE},  // FM
      {0x28, 0x3C, 0x36, 0x38, 0x37, 0xC8, 0x3C},  // CD
      {0x0A, 0x07, 0x3A, 0xF8, 0, 0, 0x07},        // microphone, 3 bits
      {0x0A, 0xF9, 0x3A, 0x38, 0, 0, 0x01},        // only bits 2-0 count
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.reg) << " <- " << int(c.written));
    CardDescription card;
    card.mixer = MixerChip::ct1745;
    Mixer mixer(card);
    mixer.selectRegister(c.reg);
    mixer.write(c.written);
    EXPECT_EQ(mixer.reg(c.left), c.leftField);
    if (c.right) {
      EXPECT_EQ(mixer.reg(c.right), c.rightField);
    }
    // Reads the old register without selecting it again: looking at fields through reg() must not
    // move the selection.
    EXPECT_EQ(mixer.read(), c.readBack);
  }

  // After a reset the windows show the new fields' reset values, and a write
  // to a new field shows through its old register.
  ASSERT_EQ(configureMachine("sb16"), "");
  // A reset field of 0xC0 has 0xC in its upper four bits, so a stereo pair of them reads as 0xCC.
  const std::pair<std::uint8_t, std::uint8_t> afterReset[] = {
      {0x04, 0xCC}, {0x22, 0xCC}, {0x26, 0xCC}, {0x28, 0x00}, {0x2E, 0x00}, {0x0A, 0x00}};
  for (auto [reg, value] : afterReset)
    EXPECT_EQ(driverReadMixer(0x220, reg), value) << std::hex << int(reg);
  // Only the right line field is changed. Its upper nibble 9 appears in the low half, while the
  // left field is still 0, which gives 0x09.
  driverWriteMixer(0x220, 0x39, 0x90);
  EXPECT_EQ(driverReadMixer(0x220, 0x2E), 0x09);
  driverWriteMixer(0x220, 0x3A, 0xA0);
  EXPECT_EQ(driverReadMixer(0x220, 0x0A), 0x05);

  // The CT1345 keeps its own registers.
  ASSERT_EQ(configureMachine("sbpro"), "");
  driverWriteMixer(0x220, 0x2E, 0xEE);
  EXPECT_EQ(driverReadMixer(0x220, 0x2E), 0xEE);
  EXPECT_EQ(driverReadMixer(0x220, 0x38), 0x00);
}

TEST(Mixer, ResourceRegistersShowTheJumpersFromPowerOn) {
  // Each DMA channel sets the bit of its own number: channels 0 and 6 give 0x01 + 0x40 = 0x41.
  // With channel 3 alone it is 0x08, and a mixer reset must not change that.
  ASSERT_EQ(configureMachine("sb16 dma8=0 dma16=6"), "");
  EXPECT_EQ(driverReadMixer(0x220, 0x80), 0x02) << "IRQ 5";
  EXPECT_EQ(driverReadMixer(0x220, 0x81), 0x41);
  ASSERT_EQ(configureMachine("sb16 dma8=3 dma16=none"), "");
  driverWriteMixer(0x220, 0x00, 0xFF);
  EXPECT_EQ(driverReadMixer(0x220, 0x81), 0x08) << "after a reset";
}

// RMS of a recorded 16-bit block.
double recordRms(int samples) {
  // Page 2 with offset 0 is address 0x20000, where the samples are read below. The DMA channel is
  // programmed before the DSP starts, so the first sample already has a place to go. The count is
  // passed as 16 bits, so at most 65535 samples fit.
  driverProgramDma(5, 2, 0, static_cast<std::uint16_t>(samples));
  driverStartInput16(0x220, 44100, static_cast<std::uint16_t>(samples));
  // An EXPECT because a function that returns a value cannot use ASSERT; after a timeout the RMS
  // is still computed from whatever is in memory.
  EXPECT_TRUE(driverWaitTerminalCount(5));
  double sum = 0;
  for (std::int16_t s : samples16(0x20000, samples)) sum += double(s) * s;
  return std::sqrt(sum / samples);
}

// Routes the line input to both sides with the input gains at 0 dB, so the volume alone sets the
// level. The volume sits in the upper five bits: 0xF8 is 0 dB, 0xD0 is -10 dB.
void selectLine(std::uint8_t volume) {
  for (auto [reg, value] : std::initializer_list<std::pair<std::uint8_t, std::uint8_t>>{
           {0x3D, 0x10}, {0x3E, 0x08}, {0x38, volume}, {0x39, volume}, {0x3F, 0xC0}, {0x40, 0xC0}})
    driverWriteMixer(0x220, reg, value);
}

TEST(Mixer, InputLevelChangesTheRecordedLevel) {
  setClockMode(ClockMode::fast);
  ASSERT_EQ(configureMachine("sb16 line=sine:1000:0.5 mic=silence"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  selectLine(0xF8);
  // 4410 samples at 44100 Hz are 0.1 s, exactly 100 periods of the 1 kHz sine, so no partial
  // period disturbs the RMS.
  double atZero = recordRms(4410);
  EXPECT_NEAR(atZero, 0.5 * 32768, 5);  // 0.5 V RMS of 1 V full scale
  selectLine(0xD0);
  EXPECT_NEAR(20 * std::log10(atZero / recordRms(4410)), 10.0, 0.01);

  // The microphone selected while the signal is on the line input.
  for (std::uint8_t reg : {0x3D, 0x3E}) driverWriteMixer(0x220, reg, 0x01);
  driverWriteMixer(0x220, 0x3A, 0xF8);
  EXPECT_EQ(recordRms(1024), 0.0);
}

TEST(Mixer, MicrophoneIsFortyDecibelsMoreSensitive) {
  setClockMode(ClockMode::fast);
  // 5 mV at the microphone must record like 0.5 V at the line, a ratio of 100 or 40 dB. The line
  // carries a full 0.5 V at another frequency, so a leak from it would raise the RMS well beyond
  // the bound.
  ASSERT_EQ(configureMachine("sb16 mic=sine:1000:0.005 line=sine:300:0.5"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  for (auto [reg, value] : std::initializer_list<std::pair<std::uint8_t, std::uint8_t>>{
           {0x3D, 0x01}, {0x3E, 0x01}, {0x3A, 0xF8}, {0x3F, 0xC0}, {0x40, 0xC0}})
    driverWriteMixer(0x220, reg, value);
  EXPECT_NEAR(recordRms(4410), 0.5 * 32768, 5);
}

TEST(Mixer, OverloadClipsAtFullScale) {
  setClockMode(ClockMode::fast);
  // 2 V RMS has a peak of about 2.83 V against a full scale of 1 V. The samples have to stop at
  // the limits and not wrap round to the other sign.
  ASSERT_EQ(configureMachine("sb16 line=sine:1000:2"), "");
  ASSERT_TRUE(driverResetDsp(0x220));
  selectLine(0xF8);
  // Called for the block it leaves in memory; the RMS itself is not needed.
  recordRms(1000);
  std::vector<std::int16_t> got = samples16(0x20000, 1000);
  EXPECT_EQ(*std::max_element(got.begin(), got.end()), 32767);
  EXPECT_EQ(*std::min_element(got.begin(), got.end()), -32768);
}

}  // namespace
