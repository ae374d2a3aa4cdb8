// The calibration lookup behind the input set-up.
#include "analyser/screen_layout.h"
#include "tests/modes/input_level_fixture.h"
#include "tests/support/platform/screen_text.h"

namespace {

// calibrationActive is both the request and the answer. A test sets it to 1 before
// applyInputSettings; afterwards it is still 1 if a row gave zeroDbVolts its value, or 0 if the
// lookup failed.
class CalibrationLookup : public MixerTest {
 protected:
  // A 16-bit card with calibration on and the given LEVTAB16.CAL.
  void calibratedSixteenBit(const std::string& file, std::int16_t mic = 0) {
    useCard(4.05, mic);
    folder.write("LEVTAB16.CAL", file);
    setup.calibrationActive = 1;
  }
  // A failed lookup must do both: clear the flag and put the volts back to 1.0, so that no earlier
  // calibration value stays in use.
  void expectNotFound() {
    EXPECT_EQ(setup.calibrationActive, 0);
    EXPECT_EQ(zeroDbVolts, 1.0);
  }
};

// Line and microphone have sections of their own, so the second call must take its volts from the
// other section and not from the row found before.
TEST_F(CalibrationLookup, RowOfTheSettingGivesItsVolts) {
  calibratedSixteenBit(calibrationFileText(2, -62, -62, {}));
  applyInputSettings(0, -20);
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_DOUBLE_EQ(zeroDbVolts, lineVolts(-20));
  applyInputSettings(1, -62);
  EXPECT_DOUBLE_EQ(zeroDbVolts, micVolts(-62));
}

// The search goes up one level step at a time, here from -20 to -18 dB. The lowest usable level is
// raised with it, and the level on screen follows.
TEST_F(CalibrationLookup, SettingWithoutValueMovesUpToTheNextUsableOne) {
  calibratedSixteenBit(calibrationFileText(2, -62, -62, {-20}));
  applyInputSettings(0, -20);
  EXPECT_EQ(setup.inputLevel, -18);
  EXPECT_EQ(setup.lowestUsableLevel, -18);
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_DOUBLE_EQ(zeroDbVolts, lineVolts(-18));
  EXPECT_EQ(readScreenText(80, 463, 8, labelColor), "-18 dB  ");
  // The mixer ends at the raised level: 31 - 9 in the volume fields.
  EXPECT_EQ(registers[0x38], 0xB0);
  EXPECT_EQ(registers[0x39], 0xB0);
  // 0xA8 is 21 << 3 for -20 dB and 0xB0 is 22 << 3 for -18 dB. The mixer is thus set once for the
  // wanted level and again for the one the search ends at.
  EXPECT_EQ(writesTo(0x38), (std::vector<std::uint8_t>{0xA8, 0xB0}));
}

TEST_F(CalibrationLookup, VoltsNoInputCanHaveMakeTheSettingUnusableLikeZero) {
  // Usable volts lie above 0 and go up to 1000. The list has values past either end and nan, for
  // which every ordered comparison is false, so a test that only looks for values too small or too
  // large would let it through.
  for (const char* volts : {"nan", "inf", "-inf", "-1.0000", "1e308", "1000.0001"}) {
    SCOPED_TRACE(volts);
    calibratedSixteenBit(calibrationFileText(2, -62, -62, {-20}, true, volts));
    setup.lowestUsableLevel = -62;
    applyInputSettings(0, -20);
    EXPECT_EQ(setup.inputLevel, -18);
    EXPECT_EQ(setup.lowestUsableLevel, -18);
    EXPECT_EQ(setup.calibrationActive, 1);
    EXPECT_DOUBLE_EQ(zeroDbVolts, lineVolts(-18));
  }
  // The bound itself still counts as a value.
  calibratedSixteenBit(calibrationFileText(2, -62, -62, {-20}, true, "1000.0000"));
  applyInputSettings(0, -20);
  EXPECT_EQ(setup.inputLevel, -20);
  EXPECT_DOUBLE_EQ(zeroDbVolts, 1000.0);
}

// The 8-bit card moves in steps of 4 dB: -24, -20 and -16 have no value and -12 has one. The four
// writes to the microphone register match these four levels.
TEST_F(CalibrationLookup, SeveralSettingsWithoutValueAreAllPassed) {
  useCard(3.02, 1);
  folder.write("LEVTAB8.CAL", calibrationFileText(4, -56, -24, {-24, -20, -16}, false));
  setup.calibrationActive = 1;
  applyInputSettings(1, -24);
  EXPECT_EQ(setup.inputLevel, -12);
  EXPECT_EQ(setup.lowestUsableLevel, -12);
  EXPECT_DOUBLE_EQ(zeroDbVolts, micVolts(-12));
  EXPECT_EQ(writesTo(0x0A).size(), 4u);
}

// Nothing usable up to 0 dB: the input stays at 0 dB in relative units.
TEST_F(CalibrationLookup, NoUsableSettingUpToZeroTurnsCalibrationOff) {
  calibratedSixteenBit(calibrationFileText(2, -62, -62, {-4, -2, 0}));
  setup.lowestUsableLevel = -62;
  applyInputSettings(0, -4);
  EXPECT_EQ(setup.inputLevel, 0);
  EXPECT_EQ(setup.lowestUsableLevel, 0);
  expectNotFound();
  EXPECT_EQ(registers[0x38], 0xF8);
  EXPECT_EQ(readScreenText(80, 463, 8, labelColor), "  0 dB  ");
}

// One way for the lookup to fail, with the source and level that are asked for.
struct MissingCase {
  const char* name;
  std::string file;  // "" = no file
  std::int16_t mic;
  std::int16_t level;
};

class MissingCalibration : public CalibrationLookup,
                           public ::testing::WithParamInterface<MissingCase> {};

// Unlike a row without a value, a missing or unreadable row does not move the level: it stays as
// asked for. The volts start at 0.5 so that the 1.0 expected afterwards must have been written by
// the call.
TEST_P(MissingCalibration, GivesRelativeUnits) {
  const MissingCase& c = GetParam();
  useCard(4.05, c.mic);
  if (!c.file.empty()) folder.write("LEVTAB16.CAL", c.file);
  setup.calibrationActive = 1;
  zeroDbVolts = 0.5;
  applyInputSettings(c.mic, c.level);
  expectNotFound();
  EXPECT_EQ(setup.inputLevel, c.level);
}

// The column headings stand above the section line instead of below it, and the row for 0 dB
// follows the section line directly. That row has a value, yet it must not be found.
std::string headerBeforeSection() {
  return "#This file contains the calibration values for\r\n"
         "Setting [dB]\tMeasured [dB]\t0 dB equals [V]\r\n"
         "Input=Line\r\n"
         "0\t-3.00\t0.1000\r\n";
}

// The tab behind -4 becomes an x. The case asks for -10 dB, whose own row is intact, so the damage
// elsewhere in the table is enough to make the lookup fail.
std::string damagedRowBeforeTheSetting() {
  std::string text = calibrationFileText(2, -62, -62, {});
  auto at = text.find("-4\t");
  return text.replace(at, 3, "-4x");
}

// One blank behind the name is enough to keep the line from counting as the start of the section.
std::string sectionWithTrailingBlank() {
  std::string text = calibrationFileText(2, -62, -62, {});
  auto at = text.find("Input=Line");
  return text.replace(at, 10, "Input=Line ");
}

INSTANTIATE_TEST_SUITE_P(
    Files, MissingCalibration,
    ::testing::Values(MissingCase{"no_file", "", 0, 0},
                      MissingCase{"no_mic_section", calibrationFileText(2, -62, 1, {}), 1, -10},
                      MissingCase{"level_not_in_rows", calibrationFileText(2, -30, -62, {}), 0,
                                  -40},
                      MissingCase{"header_before_section", headerBeforeSection(), 0, 0},
                      MissingCase{"damaged_row", damagedRowBeforeTheSetting(), 0, -10},
                      MissingCase{"section_line_differs", sectionWithTrailingBlank(), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalibrationLookup, EightBitCardReadsItsOwnFile) {
  useCard(3.02, 0);
  folder.write("LEVTAB16.CAL", calibrationFileText(4, -56, -24, {}));
  setup.calibrationActive = 1;
  applyInputSettings(0, -8);
  expectNotFound();
  folder.write("LEVTAB8.CAL", calibrationFileText(4, -56, -24, {}, false));
  // The failed lookup above has cleared the flag, so it must be set again before the second try.
  setup.calibrationActive = 1;
  applyInputSettings(0, -8);
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_DOUBLE_EQ(zeroDbVolts, lineVolts(-8));
}

// Dropping every carriage return leaves a file with bare line feeds, which must give the same
// volts.
TEST_F(CalibrationLookup, LineEndsOfEitherKindAreRead) {
  std::string text = calibrationFileText(2, -62, -62, {});
  std::string lf;
  for (char ch : text)
    if (ch != '\r') lf += ch;
  calibratedSixteenBit(lf, 1);
  applyInputSettings(1, -6);
  EXPECT_EQ(setup.calibrationActive, 1);
  EXPECT_DOUBLE_EQ(zeroDbVolts, micVolts(-6));
}

// The flag stays 0 here. The row for -20 dB has no value, but the level is not raised, which shows
// that the search is skipped too; the volts still go from 0.25 to 1.0.
TEST_F(CalibrationLookup, WithoutCalibrationTheFileIsNotUsed) {
  useCard(4.05, 0);
  folder.write("LEVTAB16.CAL", calibrationFileText(2, -62, -62, {-20}));
  zeroDbVolts = 0.25;
  applyInputSettings(0, -20);
  EXPECT_EQ(setup.inputLevel, -20);
  EXPECT_EQ(zeroDbVolts, 1.0);
  EXPECT_EQ(setup.calibrationActive, 0);
}

}  // namespace
