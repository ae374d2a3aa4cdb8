// KORVAN on the emulated cards as a user meets them: a BLASTER.ENV whose
// DSP version was edited, and the FM tone at the chip's real clock; each
// read back from the readout of the main screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/program_run.h"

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
