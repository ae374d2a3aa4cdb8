// The impedance mode run in the analyser on the emulated card: the setup,
// the input and a loaded reference after the mode, and a measurement that
// cannot be finished.
#include "analyser/modes/impedance_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "analyser/modes/saved_setup.h"
#include "tests/modes/mode_fixture.h"
#include "tests/modes/saved_fields.h"
#include "tests/support/analyser/plain_menu_keys.h"
#include "tests/support/analyser/screen_check.h"

namespace {

// Prompts 1 to 4, both adjusters left at once, the two prompts before the
// Rref measurement; prompts 6 and 7 and the start of the Zx measurement
// behind a wait (a measurement drops the keys waiting); Rref; no save.
constexpr const char* wholeRun =
    "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{WAIT:2000}{ENTER}{ENTER}{ENTER}"
    "{WAIT:2000}100{ENTER}n";

class ImpedanceMode : public ModeTest {
 protected:
  // The microphone at -10 dB, continuous averaging of 2, a linear axis.
  static void useUserSetup() {
    useUserDisplayAndInput(1, -10);
    setup.impedanceRequested = 1;
  }
};

TEST_F(ImpedanceMode, EndPutsBackTheSetupAndTheInput) {
  startWith("sb16 line=sine:1000:0.3");
  useUserSetup();
  const auto before = savedFields();
  keys(std::string(wholeRun) + "E{WAIT:100000}z");
  runImpedanceMode(true, plainKeys);
  EXPECT_EQ(savedFields(), before);
  EXPECT_EQ(setup.impedanceRequested, 0);
  EXPECT_EQ(setup.curveShown, 0);
  // The mode's reference stays behind, unused.
  EXPECT_STREQ(setup.refFileName, "DidevaDo");
  EXPECT_EQ(readMixer(0x3D), 0x01);
  EXPECT_EQ(readMixer(0x3A) & 0xF8, 0xD0);
  EXPECT_TRUE(fieldShows(80, 479, 69, mainPrompt));
  EXPECT_EQ(readKeyByte(), 'z');
}

// Repeat runs again from prompt 1 with the mode's own setup; the End after
// it still comes back to the setup of before the first run.
TEST_F(ImpedanceMode, RepeatKeepsTheSetupSavedAtTheFirstEntry) {
  startWith("sb16 line=sine:1000:0.3");
  useUserSetup();
  const auto before = savedFields();
  keys(std::string(wholeRun) + "r" + wholeRun + "R" + wholeRun + "e{WAIT:100000}z");
  runImpedanceMode(true, plainKeys);
  EXPECT_EQ(savedFields(), before);
  EXPECT_EQ(setup.impedanceRequested, 0);
  EXPECT_EQ(readKeyByte(), 'z');
}

// A reference loaded at start-up steps aside for the mode, which measures
// over all bands, and is in force again afterwards as it was.
TEST_F(ImpedanceMode, ReferenceLoadedBeforeComesBack) {
  startWith("sb16 line=sine:1000:0.3");
  useUserSetup();
  setup.fileType = 2;
  std::strcpy(setup.refFileName, "ROOM");
  spectrum.firstBand = 3;
  spectrum.bandCount = 40;
  for (int b = 0; b < maxBands; ++b) spectrum.referencePower[b] = 1.0 + b;
  std::string run = wholeRun;
  run.back() = 'y';  // save, as IMP without a title
  keys(run + "IMP{ENTER}{ENTER}e");
  runImpedanceMode(true, plainKeys);
  // The mode measured and saved all 55 bands of the grid.
  const std::string saved = folder.read("IMP.OCT");
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 11 + 55);
  EXPECT_EQ(setup.fileType, 2);
  EXPECT_STREQ(setup.refFileName, "ROOM");
  EXPECT_EQ(spectrum.firstBand, 3);
  EXPECT_EQ(spectrum.bandCount, 40);
  for (int b = 0; b < maxBands; ++b) ASSERT_EQ(spectrum.referencePower[b], 1.0 + b) << b;
}

// A block that does not land is reported, and the measurement ends in the
// Repeat/End question instead of going on with a block that is not there.
TEST_F(ImpedanceMode, LostBlockLeadsToTheQuestion) {
  startWith("sb16 dma16=6", 4.05, 5);  // BLASTER.ENV names the wrong channel
  useUserSetup();
  saveSetup();
  keys("{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}e{WAIT:100000}z");
  ImpedanceStay stay;
  measureAverages(stay, plainKeys);
  EXPECT_EQ(setup.impedanceRequested, 0);
  EXPECT_EQ(readKeyByte(), 'z');
}

}  // namespace
