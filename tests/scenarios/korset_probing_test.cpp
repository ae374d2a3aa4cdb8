// KORSET on the emulated card: what each probe finds, shows and writes.
#include <gtest/gtest.h>

#include <optional>

#include "tests/scenarios/korset_run.h"

namespace {

// These versions go into the expected file as numbers; the text in the DSP-version cell of each
// case, such as 4.05, has to be kept in step by hand.
constexpr double sb16Version = 4.05;
constexpr double sbproVersion = 3.02;

// Both texts are compared after padding only, so leading blanks count: a channel appears as "  1",
// not "1".
struct Cell {
  const char* setTo;
  const char* remark;
};

// What the probes settled on, which can differ from what BLASTER asked for. A DMA field of 8
// stands where no channel was verified, as in dma8 after D5 or dma16 on DSP 3.02.
struct WrittenFile {
  unsigned base, mixer;
  double dsp;
  int dma8, dma16;
};

// The name becomes part of the test's name, so it must be unique and hold letters and digits only.
// A case that leaves out row22 expects that row to be blank.
struct ProbeCase {
  const char* name;
  const char* card;
  const char* blaster;  // nullptr: no variable
  Cell rows[5];         // rows 5 to 9
  WrittenFile file;
  const char* row22 = "";
};

// The set-to cells repeat what BLASTER gave, while remarks and file give the findings. With A230
// M230 on a card at 220 the cell stays "230 hex", the remark names 220, and the file gets base
// 0x220 but mixer 0x230, since a given mixer port is not checked. Without M the mixer takes the
// base that was found, as 0x240 in the scan case. A type that contradicts the DSP version only
// changes the remark; the file is still written.
const ProbeCase probeCases[] = {
    {"FullVariableOnMatchingCard",
     "sb16",
     "A220 D1 H5 I5 M220 P330 T6",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"220 hex", "not checked!"},
      {"4.05", "value consistent with soundcard type!"},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"  5", "16-bit DMA channel 5 verified"}},
     {0x220, 0x220, sb16Version, 1, 5}},
    {"NoVariableSearchesEverything",
     "sb16",
     nullptr,
     {{"---", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"4.05", ""},
      {"---", " 8-bit DMA channel 1 verified"},
      {"---", "16-bit DMA channel 5 verified"}},
     {0x220, 0x220, sb16Version, 1, 5}},
    {"ScanFindsCardAt240",
     "sb16 base=240",
     "D1 H5",
     {{"---", "soundcard verified at 240 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"4.05", ""},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"  5", "16-bit DMA channel 5 verified"}},
     {0x240, 0x240, sb16Version, 1, 5}},
    {"GivenPortThatDoesNotAnswerIsReplacedByTheSearch",
     "sb16",
     "A230 D1 H5 M230",
     {{"230 hex", "soundcard verified at 220 hex!"},
      {"230 hex", "not checked!"},
      {"4.05", ""},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"  5", "16-bit DMA channel 5 verified"}},
     {0x220, 0x230, sb16Version, 1, 5}},
    {"TypeSixOnDsp302IsInconsistent",
     "sbpro",
     "A220 D1 T6",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"3.02", "value inconsistent with soundcard type!"},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"---", "not allowed according to DSP_version!"}},
     {0x220, 0x220, sbproVersion, 1, 8}},
    {"TypeFiveOnDsp302IsConsistent",
     "sbpro",
     "A220 D1 T5",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"3.02", "value consistent with soundcard type!"},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"---", "not allowed according to DSP_version!"}},
     {0x220, 0x220, sbproVersion, 1, 8}},
    {"TypeThreeOnDsp201IsConsistent",
     "sb20",
     "A220 D1 T3",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"2.01", "value consistent with soundcard type!"},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"---", "not allowed according to DSP_version!"}},
     {0x220, 0x220, 2.01, 1, 8}},
    {"SixteenBitChannelGivenOnDsp302IsNotAllowed",
     "sbpro",
     "A220 D1 H5",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"3.02", ""},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"  5", "not allowed according to DSP_version!"}},
     {0x220, 0x220, sbproVersion, 1, 8}},
    {"EightBitChannelOutOfRangeOnDsp405GoesOn",
     "sb16",
     "A220 D5 H5",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"4.05", ""},
      {"  5", "no 8-bit DMA channel found!"},
      {"  5", "16-bit DMA channel 5 verified"}},
     {0x220, 0x220, sb16Version, 8, 5}},
    {"WrongEightBitChannelIsReplacedByTheSearch",
     "sb16",
     "A220 D3 H5",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"4.05", ""},
      {"  3", " 8-bit DMA channel 1 verified"},
      {"  5", "16-bit DMA channel 5 verified"}},
     {0x220, 0x220, sb16Version, 1, 5}},
    {"SearchFindsSixteenBitChannelSeven",
     "sb16 dma16=7",
     "A220 D1",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"4.05", ""},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"---", "16-bit DMA channel 7 verified"}},
     {0x220, 0x220, sb16Version, 1, 7}},
    {"WrongSixteenBitChannelIsReplacedByTheSearch",
     "sb16 dma16=7",
     "A220 D1 H5",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"4.05", ""},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"  5", "16-bit DMA channel 7 verified"}},
     {0x220, 0x220, sb16Version, 1, 7}},
    {"NoWorkingSixteenBitChannelLeavesEightBitsOnly",
     "sb16 dma16=none",
     "A220 D1 H5",
     {{"220 hex", "soundcard verified at 220 hex!"},
      {"---", "assumed to be equal to base I/O adress"},
      {"4.05", ""},
      {"  1", " 8-bit DMA channel 1 verified"},
      {"  5", "no 16-bit DMA channel found!"}},
     {0x220, 0x220, sb16Version, 1, 8},
     "Soundcard can be operated with 8-bit resolution only!"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProbeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ProbeCase& c, std::ostream* out) {
  *out << c.name;
}

// Holds no state; it exists so that TEST_P can reach the current case through GetParam.
class KorsetProbing : public testing::TestWithParam<ProbeCase> {};

// Each case gets a new folder, so a BLASTER.ENV found at the end can only come from this run. The
// indices into rows count from 0, the row numbers in messages and comments from 1.
TEST_P(KorsetProbing, ShowsTheFindingsAndWritesThemOnYes) {
  const ProbeCase& c = GetParam();
  WorkFolder folder;
  const ProgramResult result = runKorset(folder, c.card, c.blaster, " y");
  // Stops the case here on a failed run, because the rows below would then only add misleading
  // mismatches.
  ASSERT_EQ(result.exitCode, 0) << result.err << result.screen;
  const auto rows = result.screenRows();
  // Compared character for character, so the spelling must be the one the program shows.
  const std::string row1 =
      c.blaster ? std::string("The environment variable BLASTER is set to: ") + c.blaster
                : std::string("No environment variale BLASTER found!");
  EXPECT_EQ(rows[0], screenLine(row1));
  EXPECT_EQ(rows[1], screenLine(""));
  EXPECT_EQ(rows[2], screenLine("soundcard item      │ set to  │ remark              "));
  EXPECT_EQ(rows[3], screenLine("────────────────────┼─────────┼─────────────────────"));
  // Labels and cells share the index i, so the rows of a case must stay in the order of
  // korsetLabels.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(rows[4 + i], korsetTableRow(korsetLabels[i], c.rows[i].setTo, c.rows[i].remark))
        << "row " << 5 + i;
  EXPECT_EQ(rows[9], screenLine(""));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[10 + i], screenLine(korsetGeneralTable[i]));
  // Row 22 is checked in every case, so the 8-bit warning must also be absent wherever a 16-bit
  // channel was verified or none is allowed.
  EXPECT_EQ(rows[21], screenLine(c.row22));
  EXPECT_EQ(rows[23], screenLine("File BLASTER.ENV (needed by KORVAN) created!"));
  const WrittenFile& f = c.file;
  // The whole text is compared, so an extra or missing line fails as well as a wrong value.
  EXPECT_EQ(folder.read("BLASTER.ENV"), blasterEnvText(f.base, f.mixer, f.dsp, f.dma8, f.dma16));
}

// The lambda puts the case name in place of the index, so one case can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Cards, KorsetProbing, testing::ValuesIn(probeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KorsetScreen, ALongVariableLeavesTheTableInPlace) {
  WorkFolder folder;
  // The intro takes 44 columns and this value 26 + 70 + 1 = 97, together 141. The X therefore
  // lands in column 61 of row 2, behind 60 blanks.
  const std::string blaster = "A220 D1 H5 I5 M220 P330 T6" + std::string(70, ' ') + "X";
  const ProgramResult result = runKorset(folder, "sb16", blaster.c_str(), " n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const auto rows = result.screenRows();
  EXPECT_EQ(rows[1], screenLine(std::string(60, ' ') + "X"));  // ran on into row 2
  // The overrun must not push the table down: its heading stays in row 3 and its items in rows 5
  // to 9.
  EXPECT_EQ(rows[2], screenLine("soundcard item      │ set to  │ remark              "));
  EXPECT_EQ(rows[4], korsetTableRow(korsetLabels[0], "220 hex", "soundcard verified at 220 hex!"));
  EXPECT_EQ(rows[8], korsetTableRow(korsetLabels[4], "  5", "16-bit DMA channel 5 verified"));
}

// The card sits at 0x370, above the end of the searched range at 0x350, so neither the given port
// nor the search reaches it. The script still holds the y, yet no file may appear.
TEST(KorsetHalt, NoCardAnywhereHaltsWithoutWritingTheFile) {
  WorkFolder folder;
  const ProgramResult result = runKorset(folder, "sb16 base=370", "A220 D1 H5", " y");
  EXPECT_EQ(result.exitCode, 1) << result.err;
  const auto rows = result.screenRows();
  // The verdict is longer than the row and runs on into the next one.
  const std::string verdict = "no soundcard found in the range from 0x200h to 0x350h!";
  // The remark column starts after 32 columns and has 48 left. The verdict has 54 characters, so
  // "x350h!" is what spills over.
  EXPECT_EQ(rows[4], korsetTableRow(korsetLabels[0], "220 hex", verdict.substr(0, 48)));
  // Only the six spilled characters are compared; the rest of the row is left open. Counting bytes
  // is fine here as they are plain ASCII.
  EXPECT_EQ(rows[5].substr(0, 6), verdict.substr(48));
  // The general table is expected even when the program halts.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[10 + i], screenLine(korsetGeneralTable[i]));
  EXPECT_EQ(rows[23], screenLine("As this entry is essential the progam is halted"));
  EXPECT_FALSE(folder.exists("BLASTER.ENV"));
}

}  // namespace
