// The mixer registers of the input set-up, recorded on the bus.
#include <map>

#include "analyser/screen_layout.h"
#include "tests/modes/input_level_fixture.h"
#include "tests/support/platform/screen_text.h"

namespace {

// A setting and the registers it must leave behind. Only the registers listed are compared; the
// complete list of writes is the matter of the WriteOrder tests.
struct FieldCase {
  const char* name;
  double dspVersion;
  std::int16_t mic;
  std::int16_t level;
  std::int16_t swapChannels;
  std::int16_t toneRequested;
  std::int16_t calibrationRequested;
  std::map<int, int> expected;  // register -> value it ends with (all registers start at 0)
};

class RegisterFields : public MixerTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(RegisterFields, EndWithTheValuesOfTheSetting) {
  const FieldCase& c = GetParam();
  useCard(c.dspVersion, c.mic);
  // These three have to be in the setup before the call, which takes them from there and not as
  // arguments.
  setup.swapChannels = c.swapChannels;
  setup.toneRequested = c.toneRequested;
  setup.calibrationRequested = c.calibrationRequested;
  applyInputSettings(c.mic, c.level);
  for (auto [reg, value] : c.expected) {
    EXPECT_EQ(registers[reg], value) << c.name << ": register 0x" << std::hex << reg;
  }
  EXPECT_EQ(setup.inputIsMic, c.mic);
  EXPECT_EQ(setup.inputLevel, c.level);
}

// On the ct1745 a level has five bits at the top of its register, 2 dB a step: -10 dB is 31 - 5 =
// 26, and 26 << 3 is 0xD0. On the ct1345 one register has both line channels: -8 dB is 6 in each,
// and 6 << 5 with 6 << 1 is 0xCC. Register 0x22 stays closed at 0x00 unless a tone or a
// calibration is requested, and either one opens it to 0xEE.
INSTANTIATE_TEST_SUITE_P(
    BothMixers, RegisterFields,
    ::testing::Values(
        FieldCase{"ct1745_line_0", 4.05, 0, 0, 0, 0, 0, {{0x38, 0xF8}, {0x39, 0xF8}}},
        FieldCase{"ct1745_line_minus2", 4.05, 0, -2, 0, 0, 0, {{0x38, 0xF0}, {0x39, 0xF0}}},
        FieldCase{"ct1745_line_minus10", 4.05, 0, -10, 0, 0, 0, {{0x38, 0xD0}, {0x39, 0xD0}}},
        FieldCase{"ct1745_line_minus62", 4.05, 0, -62, 0, 0, 0, {{0x38, 0x00}, {0x39, 0x00}}},
        FieldCase{"ct1745_line_left_right", 4.05, 0, 0, 0, 0, 0, {{0x3D, 0x10}, {0x3E, 0x08}}},
        FieldCase{"ct1745_line_swapped", 4.05, 0, 0, 1, 0, 0, {{0x3D, 0x08}, {0x3E, 0x10}}},
        FieldCase{"ct1745_mic_minus20",
                  4.05,
                  1,
                  -20,
                  0,
                  0,
                  0,
                  {{0x3D, 0x01}, {0x3E, 0x01}, {0x3A, 0xA8}, {0x38, 0x00}}},
        FieldCase{"ct1745_swap_ignored_for_mic",
                  4.13,
                  1,
                  0,
                  1,
                  0,
                  0,
                  {{0x3D, 0x01}, {0x3E, 0x01}, {0x3A, 0xF8}}},
        // Both line fields (bits 7-5 and 3-1) hold 7 at 0 and -4 dB, 6 at -8 dB, 0 at -56 dB.
        FieldCase{"ct1345_line_0", 3.02, 0, 0, 0, 0, 0, {{0x2E, 0xEE}, {0x0C, 0x2E}}},
        FieldCase{"ct1345_line_minus4", 3.02, 0, -4, 0, 0, 0, {{0x2E, 0xEE}}},
        FieldCase{"ct1345_line_minus8", 3.02, 0, -8, 0, 0, 0, {{0x2E, 0xCC}}},
        FieldCase{"ct1345_line_minus56", 3.02, 0, -56, 0, 0, 0, {{0x2E, 0x00}}},
        // The microphone field (bits 2-1): 3 at 0 dB, 0 at -24 dB.
        FieldCase{"ct1345_mic_0", 3.02, 1, 0, 0, 0, 0, {{0x0A, 0x06}, {0x0C, 0x2C}}},
        FieldCase{"ct1345_mic_minus24", 3.02, 1, -24, 0, 0, 0, {{0x0A, 0x00}, {0x2E, 0x00}}},
        FieldCase{"ct1345_master_closed", 3.02, 0, 0, 0, 0, 0, {{0x22, 0x00}}},
        FieldCase{"ct1345_master_open_for_tone", 3.02, 0, 0, 0, 1, 0, {{0x22, 0xEE}}},
        FieldCase{"ct1345_master_open_for_calibration", 3.02, 0, 0, 0, 0, 1, {{0x22, 0xEE}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One register write: the field's new bits and its mask.
struct Field {
  // Bits outside the mask must keep what the register had; bits of the value outside it are
  // ignored.
  std::uint8_t reg, value, mask;
};

// Both mixers begin with these three writes. Their masks cover the whole register, so the outcome
// is the same over either background.
std::vector<Field> commonStart() {
  return {{0x00, 0xFF, 0xFF}, {0x01, 0x11, 0xFF}, {0x20, 0x1B, 0xFF}};
}

// The part that is the same for line and microphone. Most of the fields are narrower than their
// register: 0x3C, for example, clears its low five bits and so ends as 0xE0 over a background of
// 0xFF.
std::vector<Field> ct1745Start() {
  auto fields = commonStart();
  fields.insert(fields.end(), {{0x32, 0x00, 0xF8},
                               {0x33, 0x00, 0xF8},
                               {0x34, 0xF8, 0xF8},
                               {0x35, 0xF8, 0xF8},
                               {0x30, 0xF8, 0xF8},
                               {0x31, 0xF8, 0xF8},
                               {0x3C, 0x00, 0x1F},
                               {0x3F, 0xC0, 0xC0},
                               {0x40, 0xC0, 0xC0},
                               {0x43, 0x01, 0x01}});
  return fields;
}

// Register 0x0E shows why value and mask are separate: one bit of its field is set and the other
// cleared, so 0xFF becomes 0xDD | 0x20 = 0xFD. Register 0x22 is closed, as neither tone nor
// calibration is requested in these cases.
std::vector<Field> ct1345Start() {
  auto fields = commonStart();
  fields.insert(fields.end(),
                {{0x04, 0x00, 0xEE}, {0x26, 0xEE, 0xEE}, {0x22, 0x00, 0xEE}, {0x0E, 0x20, 0x22}});
  return fields;
}

// Takes the list by value, so the common start is extended as a copy; the writes for source and
// level come last.
std::vector<Field> withTail(std::vector<Field> fields, std::initializer_list<Field> tail) {
  fields.insert(fields.end(), tail);
  return fields;
}

struct OrderCase {
  const char* name;
  double dspVersion;
  std::int16_t mic;
  std::int16_t level;
  std::vector<Field> fields;
};

class WriteOrder : public MixerTest, public ::testing::WithParamInterface<OrderCase> {};

// Run once over registers holding 0x00 and once over 0xFF: the first shows
// the written bits, the second that nothing outside each field changes.
TEST_P(WriteOrder, IsTheFullSetInItsOrder) {
  const OrderCase& c = GetParam();
  for (std::uint8_t background : {0x00, 0xFF}) {
    SCOPED_TRACE(background);
    // The fixture is set up once for both rounds, so the writes of the first must go before the
    // second is recorded.
    writes.clear();
    fillRegisters(background);
    useCard(c.dspVersion, c.mic);
    applyInputSettings(c.mic, c.level);
    std::vector<MixerWrite> expected;
    for (const Field& f : c.fields) {
      // For the ct1345 line field at -8 dB the table has 0xDD with mask 0xEE. Over 0x00 this gives
      // 0xCC; over 0xFF the bits kept are 0x11 and the result is 0xDD.
      auto kept = static_cast<std::uint8_t>(background & ~f.mask);
      expected.push_back({f.reg, static_cast<std::uint8_t>(kept | (f.value & f.mask))});
    }
    EXPECT_EQ(writes, expected);
  }
}

// The tails choose the source before they set its level. Only the chosen source gets a level
// write: the microphone cases leave the line volume registers alone, and the line cases the
// microphone's.
INSTANTIATE_TEST_SUITE_P(
    BothMixers, WriteOrder,
    ::testing::Values(OrderCase{"ct1745_line", 4.05, 0, -10,
                                withTail(ct1745Start(), {{0x3D, 0x10, 0x7F},
                                                         {0x3E, 0x08, 0x7F},
                                                         {0x38, 0xD0, 0xF8},
                                                         {0x39, 0xD0, 0xF8}})},
                      OrderCase{
                          "ct1745_mic", 4.05, 1, -62,
                          withTail(ct1745Start(),
                                   {{0x3D, 0x01, 0x7F}, {0x3E, 0x01, 0x7F}, {0x3A, 0x00, 0xF8}})},
                      OrderCase{"ct1345_line", 3.02, 0, -8,
                                withTail(ct1345Start(), {{0x0C, 0x2E, 0x2E}, {0x2E, 0xDD, 0xEE}})},
                      OrderCase{"ct1345_mic", 3.02, 1, -12,
                                withTail(ct1345Start(), {{0x0C, 0x2C, 0x2E}, {0x0A, 0x04, 0x06}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Levels a hand-edited settings file may hold: outside the volume field they
// would wrap round to another gain, so they are held at the field's ends.
TEST_F(MixerTest, LevelOutsideTheFieldIsHeldAtItsEnds) {
  // Without the limit, -64 dB on the ct1745 would be 31 - 32 = -1, whose low five bits are 31, the
  // full gain instead of the least. The level kept in the setup must be the one applied, not the
  // one asked for.
  struct Case {
    double dspVersion;
    std::int16_t mic, level, applied;
    std::uint8_t reg, value;
  };
  for (Case c : {Case{4.05, 0, 10, 0, 0x38, 0xF8}, Case{4.05, 0, -100, -62, 0x38, 0x00},
                 Case{4.05, 1, -64, -62, 0x3A, 0x00}, Case{3.02, 1, -32, -24, 0x0A, 0x00},
                 Case{3.02, 0, -64, -56, 0x2E, 0x00}, Case{3.02, 0, 4, 0, 0x2E, 0xEE}}) {
    useCard(c.dspVersion, c.mic);
    applyInputSettings(c.mic, c.level);
    EXPECT_EQ(setup.inputLevel, c.applied) << c.dspVersion << " " << c.level;
    EXPECT_EQ(registers[c.reg], c.value) << c.dspVersion << " " << c.level;
  }
}

// The call asks for microphone and -20 dB while the setup has line and -8 dB, so any change would
// show. The list of bus accesses being empty rules out reads as well as writes.
TEST_F(MixerTest, OldDspWithoutMixerTouchesNothing) {
  useCard(2.01, 0);
  setup.inputLevel = -8;
  setup.inputIsMic = 0;
  applyInputSettings(1, -20);
  EXPECT_TRUE(bus.accesses.empty());
  EXPECT_EQ(setup.inputLevel, -8);
  EXPECT_EQ(setup.inputIsMic, 0);
  // The Input column was not drawn: the screen is still black there.
  for (int x = 80; x < 80 + 9 * 8; ++x) {
    EXPECT_EQ(pixelAt(x, 444), 0);
    EXPECT_EQ(pixelAt(x, 460), 0);
  }
}

TEST_F(MixerTest, InputColumnShowsSourceAndLevel) {
  useCard(4.05, 0);
  // The panel's line between the Input and the File column.
  setDrawColor(labelColor);
  // Clearing the level field must stop short of this line at x = 156. The field's eight characters
  // end at x = 143, and the pixel tested at 144 shows that the clearing reaches a little past
  // them.
  drawLine(156, 419, 156, 465);
  applyInputSettings(0, -10);
  EXPECT_EQ(readScreenText(80, 447, 4, labelColor), "Line");
  EXPECT_EQ(readScreenText(80, 463, 8, labelColor), "-10 dB  ");
  EXPECT_EQ(pixelAt(80 + 8 * 8, 455), panelColor);  // the cleared level field
  applyInputSettings(1, 0);
  // The blank behind Mic matters: it wipes the last letter of the Line that stood there before.
  EXPECT_EQ(readScreenText(80, 447, 4, labelColor), "Mic ");
  EXPECT_EQ(readScreenText(80, 463, 8, labelColor), "  0 dB  ");
  for (int y = 419; y <= 465; ++y) EXPECT_EQ(pixelAt(156, y), labelColor) << y;
}

struct RangeCase {
  double dspVersion;
  std::int16_t mic, step, lowest;
};

// The ct1745 range is 31 steps of 2 dB, one for each value of its five-bit field. The ct1345 steps
// by 4 dB although its fields are coarser, so two neighbouring levels can share a value, as 0 and
// -4 dB do for the line; its microphone range ends at -24 dB.
TEST_F(MixerTest, LevelRangeFollowsMixerAndSource) {
  for (RangeCase c : {RangeCase{4.05, 0, 2, -62}, RangeCase{4.05, 1, 2, -62},
                      RangeCase{3.02, 0, 4, -56}, RangeCase{3.02, 1, 4, -24}}) {
    // Sets the version directly and not through useCard, so that setLevelRange is the only call
    // under test.
    soundCard.dspVersion = c.dspVersion;
    setLevelRange(c.mic);
    EXPECT_EQ(setup.levelStep, c.step) << c.dspVersion << " " << c.mic;
    EXPECT_EQ(setup.minInputLevel, c.lowest) << c.dspVersion << " " << c.mic;
  }
}

}  // namespace
