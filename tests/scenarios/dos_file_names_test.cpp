// The files a user names (octlist and its entries, BLASTER.ENV, the
// calibration file, the compare and reference files of KORVAN.DEF and the
// File menu) are found whatever the case of their names on the disk, as
// DOS found them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/scenarios/korpick_fixture.h"
#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/calibration_file_text.h"
#include "tests/support/common/program_run.h"

namespace {

void rename(const WorkFolder& folder, const std::string& from, const std::string& to) {
  std::filesystem::rename(folder.path() / from, folder.path() / to);
}

TEST(DosFileNames, KorpickFindsTheListAndItsFilesIgnoringCase) {
  WorkFolder folder;
  folder.write("A.OCT", korpick::dataFile("Eins"));
  folder.write("b.oct", korpick::dataFile("Zwei"));
  folder.write("OCTLIST", korpick::listOf({"a.oct", "B.OCT"}));
  const ProgramResult listed = korpick::run(folder, "");
  const auto screen = korpick::rows(listed);
  EXPECT_EQ(screen[3], korpick::entryRow("a.oct", "Eins"));
  EXPECT_EQ(screen[4], korpick::entryRow("B.OCT", "Zwei"));

  // Two files that differ only in case: the list names neither exactly.
  folder.write("a.OCT", korpick::dataFile("Drei"));
  folder.write("OCTLIST", korpick::listOf({"A.oct"}));
  const ProgramResult ambiguous = korpick::run(folder, "x");
  EXPECT_EQ(ambiguous.exitCode, 1);
  EXPECT_EQ(korpick::rows(ambiguous)[1],
            "Keine gültigen Datensätze gefunden! Weiter mit beliebiger Taste.");
}

// KORVAN with BLASTER.ENV, its calibration file and a saved spectrum all in
// lower case: the card is used, the units are volts, and the spectrum loads
// as compare curve from KORVAN.DEF and as reference from the File menu.
TEST(DosFileNames, KorvanFindsItsCardCalibrationAndSpectrumFilesIgnoringCase) {
  WorkFolder folder;
  folder.write("blaster.env", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("KORVAN.DEF", "AverageType=Once\r\nMaxAverages=1\r\n");
  const std::map<std::string, std::string> card = {{"KOR_CARD", "sb16 line=sine:1000:0.3"}};
  auto run = [&](const std::string& keys) {
    auto env = card;
    env["KOR_KEYS"] = keys;
    return runProgramIn(folder, KORVAN_BIN, {}, env);
  };
  ProgramResult result = run(" s{WAIT:1000}fsroom{ENTER}Living room{ENTER}en");
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  rename(folder, "ROOM.OCT", "room.oct");
  folder.write("KORVAN.DEF", "FileType=Compare\r\nCompFileName=ROOM\r\n");
  result = run(" {SNAP:start.png}frroom{ENTER}{SNAP:reference.png}en");
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  EXPECT_TRUE(panelShows(korvanSnapshot(folder, "start.png"), 0, 415, 80,
                         "CompFile: ROOM      Living room"));
  EXPECT_TRUE(panelShows(korvanSnapshot(folder, "reference.png"), 0, 401, 80,
                         "RefFile : ROOM      Living room"));
  EXPECT_FALSE(folder.exists("ROOM.OCT")) << "nothing written under the typed name";

  folder.write("levtab16.cal", calibrationFileText(2, -62, -62, {}));
  folder.write("KORVAN.DEF", "");
  result = run(" {SNAP:units.png}en");
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  EXPECT_EQ(panelText(korvanSnapshot(folder, "units.png"), 45, 32, 5), "[dBV]");
}

// KORVAN.DEF in another case is read at start like the others: no message
// about defaults waits for RETURN, and its averaging is in force.
TEST(DosFileNames, KorvanFindsItsSettingsFileIgnoringCase) {
  WorkFolder folder;
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  folder.write("kORVAN.def", "AverageType=Continous\r\nMaxAverages=16\r\n");
  const ProgramResult result = runProgramIn(
      folder, KORVAN_BIN, {}, {{"KOR_KEYS", " {SNAP:start.png}en"}, {"KOR_CARD", "sb16"}});
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  const PngImage start = korvanSnapshot(folder, "start.png");
  EXPECT_EQ(panelText(start, 240, 447, 9), "Continous");
  EXPECT_EQ(panelText(start, 240, 463, 9), " 0 of 16 ");
}

}  // namespace
