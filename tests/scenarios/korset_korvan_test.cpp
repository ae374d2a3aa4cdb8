// The file KORSET writes is the one KORVAN starts from.
#include <gtest/gtest.h>

#include "tests/scenarios/korset_run.h"

namespace {

struct Machine {
  const char* card;
  const char* blaster;
};

TEST(KorsetForKorvan, KorvanStartsFromTheWrittenFileAndExitsCleanly) {
  const Machine machines[] = {
      {"sb16", "A220 D1 H5 I5 M220 P330 T6"},
      {"sbpro", "A220 D1 T5"},
      {"sb16 base=240 dma16=7", nullptr},
  };
  for (const auto& m : machines) {
    WorkFolder folder;
    ASSERT_EQ(runKorset(folder, m.card, m.blaster, " y").exitCode, 0) << m.card;
    ASSERT_TRUE(folder.exists("BLASTER.ENV")) << m.card;
    // Two RETURNs for the missing KORVAN.DEF, one for the info box, then
    // Exit without saving the settings.
    const ProgramResult korvan = runProgramIn(
        folder, KORVAN_BIN, {}, {{"KOR_CARD", m.card}, {"KOR_KEYS", "{ENTER}{ENTER}{ENTER}en"}});
    EXPECT_EQ(korvan.exitCode, 0) << m.card << "\n" << korvan.out << korvan.err;
    for (const char* text : {"BLASTER.ENV", "Error during initialisation of soundcard!"}) {
      EXPECT_EQ(korvan.out.find(text), std::string::npos) << m.card << ": " << korvan.out;
      EXPECT_EQ(korvan.screen.find(text), std::string::npos) << m.card << ": " << korvan.screen;
    }
  }
}

}  // namespace
