// KORSET's first screen, as it stands while it waits for a key.
#include <gtest/gtest.h>

#include "tests/scenarios/korset_run.h"

namespace {

// Compares the first 22 rows with the full text, blank rows included, while the program waits for
// its first key. Because the run ends at that wait, BLASTER.ENV must not exist yet.
TEST(KorsetIntroduction, ExplainsTheVariableAndWaitsForAKey) {
  const char* const expected[] = {
      "THIS PROGRAM WILL HELP YOU TO DETECT YOUR SOUNDCARD UNDER DOS FOR KORVAN!",
      "",
      "1. The blaster environment variable is read or",
      "2. The relevant settings are found automatically.",
      "3. Finally the relevant settings are checked and",
      "4. A file BLASTER.ENV is created for use with KORVAN.",
      "",
      "The BLASTER environment variable should be set in the form:",
      "",
      "SET BLASTER=A220 D1 I5 H5 M220 P330 T6",
      "",
      "with        Axxx - xxx being soundcard hexadecimal base adress",
      "            Dx   - x being  8-bit data transfer DMA channel",
      "            Hx   - x being 16-bit data transfer DMA channel",
      "            Ix   - x being the interrupt vector                  (optional)",
      "            Mxxx - xxx being mixer hexadecimal base adress       (optional)",
      "            Pxxx - xxx being MIDI hexadecimal adress             (optional)",
      "            Tx   - x being a code for SoundBlaster compatibility (optional)",
      "",
      "            for further details see your soundcard manual",
      "",
      "Press any key to continue!",
  };
  WorkFolder folder;
  // The script runs out at the first wait, which ends the run there.
  const ProgramResult result = runKorset(folder, "sb16", "A220", "{WAIT:1}");
  // Running out of keys is not a normal end; exit code 0 would mean the program went on without
  // waiting.
  EXPECT_NE(result.exitCode, 0);
  const auto rows = result.screenRows();
  // The bound is the number of lines in expected and has to change with it: too small leaves lines
  // unchecked, too large reads past the array.
  for (int i = 0; i < 22; ++i) EXPECT_EQ(rows[i], screenLine(expected[i])) << "row " << i + 1;
  EXPECT_FALSE(folder.exists("BLASTER.ENV"));
}

}  // namespace
