// KORVAN on the emulated cards as a user meets them: an SB16 whose 16-bit
// channel does not work, a BLASTER.ENV whose DSP version was edited, and
// the FM tone at the chip's real clock; each read back from the readout of
// the main screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/scenarios/dos_text_lines.h"
#include "tests/scenarios/korset_run.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"

namespace {

struct Readout {
  double level = 0.0;
  double hz = 0.0;
};

// One measurement (Start, single averaging of one block), the readout of
// the strongest band read back from the screen.
Readout measure(const WorkFolder& folder, const std::string& card,
                const std::vector<std::string>& args = {}) {
  folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=1\r\n");
  const ProgramResult result = runProgramIn(
      folder, KORVAN_BIN, args, {{"KOR_KEYS", " s{WAIT:3000}{SNAP:m.png}en"}, {"KOR_CARD", card}});
  EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
  const std::string readout = panelText(korvanSnapshot(folder, "m.png"), 93, 32, 26);
  Readout r;
  EXPECT_EQ(std::sscanf(readout.c_str(), "Max: %lf dBrel @ %lf Hz", &r.level, &r.hz), 2) << readout;
  return r;
}

// KORSET finds no 16-bit channel and says the card works with 8 bits only;
// KORVAN records on the 8-bit channel with the card's own mixer, without
// any edit of the file: a 0.5 V peak sine is -6.02 dB of full scale.
TEST(KorvanCardPaths, Sb16WithoutSixteenBitChannelRecordsOnItsEightBitChannel) {
  WorkFolder folder;
  const char* card = "sb16 dma16=none line=sine:1000:0.35355";
  const ProgramResult korset = runKorset(folder, card, nullptr, " y");
  ASSERT_EQ(korset.exitCode, 0) << korset.err;
  EXPECT_NE(korset.screen.find("Soundcard can be operated with 8-bit resolution only!"),
            std::string::npos)
      << korset.screen;
  const std::vector<std::string> file = dosTextLines(folder.read("BLASTER.ENV"));
  ASSERT_EQ(file.size(), 37u);
  EXPECT_EQ(file[34], "DSP-version       : 4.05");
  EXPECT_EQ(file[36], "High-DMA  (16bit) : 8");

  const Readout r = measure(folder, card);
  EXPECT_EQ(r.hz, 1000);
  EXPECT_NEAR(r.level, -6.02, 0.1);
}

// Its calibration steps through the CT1745's 2 dB settings and writes the
// file of that mixer.
TEST(KorvanCardPaths, Sb16WithoutSixteenBitChannelCalibratesItsOwnMixer) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 8));
  folder.write("KORVAN.DEF", "");
  const std::string keys =
      "  {ENTER}{ENTER}0.0566{ENTER}{ENTER}{ENTER}{ENTER}0.0018{ENTER}{ENTER}en";
  const ProgramResult result =
      runProgramIn(folder, KORVAN_BIN, {"-c"},
                   {{"KOR_KEYS", keys}, {"KOR_CARD", "sb16 dma16=none line=lineout mic=lineout"}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(folder.exists("LEVTAB8.CAL"));
  const std::vector<std::string> lines = dosTextLines(folder.read("LEVTAB16.CAL"));
  ASSERT_EQ(lines.size(), 6u + 32 + 3 + 32) << folder.read("LEVTAB16.CAL");
  EXPECT_EQ(lines[6].substr(0, 2), "0\t");
  EXPECT_EQ(lines[7].substr(0, 3), "-2\t");
  EXPECT_EQ(lines[37].substr(0, 4), "-62\t");
}

// The DSP version edited to 3.02 on an SB16: the 8-bit path and the CT1345's
// registers, which the CT1745 takes as windows onto its own fields. Its
// line fields get 14 of 15 (-4 dB), its input gain keeps its reset value
// (-18 dB): a 0.5 V peak sine (-6.02 dB of full scale) reads 22 dB lower.
TEST(KorvanCardPaths, Sb16WithTheDspVersionEditedTo302HearsTheLineInput) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 3.02, 1, 8));
  const Readout r = measure(folder, "sb16 dma16=none line=sine:1000:0.35355");
  EXPECT_EQ(r.hz, 1000);
  EXPECT_NEAR(r.level, -6.02 - 22, 0.1);
}

// The floor of the band powers follows BLASTER.ENV's High-DMA value, not the
// path the DSP version chooses: silence saved on the 8-bit path of a file
// edited to 3.02 reads -280 dB with a 16-bit channel named, -140 dB without.
TEST(KorvanCardPaths, FloorOfSilenceFollowsTheHighDmaValue) {
  for (const auto& [dma16, floor] : {std::pair{5, "-280.00"}, std::pair{8, "-140.00"}}) {
    SCOPED_TRACE(dma16);
    WorkFolder folder;
    folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 3.02, 1, dma16));
    folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=1\r\n");
    const ProgramResult result = runProgramIn(
        folder, KORVAN_BIN, {},
        {{"KOR_KEYS", " s{WAIT:3000}fsquiet{ENTER}{ENTER}en"}, {"KOR_CARD", "sb16 line=silence"}});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    const std::vector<std::string> lines = dosTextLines(folder.read("QUIET.OCT"));
    ASSERT_GT(lines.size(), 12u);
    for (std::size_t i = 11; i < lines.size(); ++i) {
      const std::size_t tab = lines[i].find('\t');
      EXPECT_EQ(lines[i].substr(tab + 1, lines[i].rfind('\t') - tab - 1), floor) << lines[i];
    }
  }
}

// The FM chip runs at 14.31818 MHz / 288: the tone asked for at 1017 Hz
// sounds near 1011 Hz, in the 1000 Hz band of 1/24 octave (985.7 to 1014.5
// Hz), not in the 1029 Hz band it would reach at the formula's 49999 Hz.
TEST(KorvanCardPaths, TestToneSoundsAtTheChipsClock) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  const Readout r = measure(folder, "sb16 line=lineout", {"-s1017", "-o24", "-b16"});
  EXPECT_EQ(r.hz, 1000);
}

}  // namespace
