// What KORSHOW does with the names it is given: files that are missing or
// not spectrum files of the analyser, a file of the other result type, more
// than six, none at all; and the exit codes of the platform.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/scenarios/korshow_fixture.h"

namespace {

class KorshowFiles : public korshow::Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    measure("K1K.OCT", "sine:1000:0.3", "Tone");
    folder.write("IMP.OCT", korshow::impedanceFile("Speaker"));
    folder.write("NOTES.OCT", "shopping list\r\n");
    std::string noTitle = korshow::impedanceFile("x");
    noTitle.replace(noTitle.find("Title"), 5, "Name");
    folder.write("NOTITLE.OCT", noTitle);
  }
  static bool names(const std::string& text, const std::string& message) {
    return text.find(message) != std::string::npos;
  }
};

TEST_F(KorshowFiles, FilesThatAreNoSpectrumFilesAreNamedAndLeftOut) {
  // A file of the analyser's header and no band line holds nothing to show;
  // one of a single band does.
  folder.write("EMPTY.OCT", korshow::autopowerFile("Empty", "1/6", {}));
  folder.write("ONE.OCT", korshow::autopowerFile("One", "1/6", {"1000\t-20.00\t0.00"}));
  const ProgramResult result =
      show({"NOTES.OCT", "K1K.OCT", "GONE.OCT", "NOTITLE.OCT", "EMPTY.OCT", "ONE.OCT"},
           "{SNAP:left.png}xt{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const char* const messages[] = {"File NOTES.OCT not created by KORVAN! Left out.",
                                  "File GONE.OCT not found! Left out.",
                                  "File NOTITLE.OCT not properly created! Left out.",
                                  "File EMPTY.OCT holds no bands! Left out."};
  for (const char* message : messages) EXPECT_TRUE(names(result.err, message)) << result.err;
  // The legend has a row per name, in their order.
  const PngImage image = snapshot("left.png");
  EXPECT_EQ(withoutTrailingBlanks(panelText(image, korshow::legendX, korshow::legendRow(0), 77)),
            messages[0]);
  EXPECT_EQ(panelText(image, korshow::legendX, korshow::legendRow(1), 14), ">K1K.OCT      ");
  EXPECT_EQ(withoutTrailingBlanks(panelText(image, korshow::legendX, korshow::legendRow(2), 77)),
            messages[1]);
  EXPECT_EQ(table("T.TXT").header,
            (std::vector<std::string>{"Frequency [Hz]", "K1K.OCT", "ONE.OCT"}));
}

// dB and Ohm never share an axis: the first file decides.
TEST_F(KorshowFiles, TheOtherResultTypeIsLeftOut) {
  const ProgramResult spectra = show({"K1K.OCT", "IMP.OCT"}, "xs{ENTER}e");
  ASSERT_EQ(spectra.exitCode, 0) << spectra.err;
  EXPECT_TRUE(
      names(spectra.err, "File IMP.OCT is an impedance spectrum, the others are in dB! Left out."))
      << spectra.err;
  EXPECT_EQ(table("S.TXT").header, (std::vector<std::string>{"Frequency [Hz]", "K1K.OCT"}));

  const ProgramResult impedances =
      show({"IMP.OCT", "K1K.OCT"}, "{SNAP:ohm.png}xi{ENTER}dxr{ENTER}e");
  ASSERT_EQ(impedances.exitCode, 0) << impedances.err;
  EXPECT_TRUE(
      names(impedances.err, "File K1K.OCT is in dB, the others are impedance spectra! Left out."))
      << impedances.err;
  const korshow::Table ohm = table("I.TXT");
  EXPECT_EQ(ohm.header, (std::vector<std::string>{"Frequency [Hz]", "IMP.OCT"}));
  EXPECT_EQ(ohm.view, "Impedance in Ohm");
  EXPECT_EQ(ohm.value("1000.00", 0), 9.5);
  EXPECT_EQ(table("R.TXT").value("1000.00", 0), 100.0);
  // Ohm on decades: 1 .. 100 for 8.2 .. 30 Ohm.
  const PngImage image = snapshot("ohm.png");
  EXPECT_EQ(panelText(image, 45, 32, 5), "[Ohm]");
  EXPECT_EQ(panelText(image, 18, 42, 3), "100");
  EXPECT_EQ(panelText(image, 34, 374, 1), "1");
  // The legend gives the unit and no level: impedances are never added up.
  EXPECT_EQ(panelText(image, korshow::legendX, korshow::legendRow(0), 77).substr(77 - 30),
            "44100  4096 1/6  Hanning  Ohm ");
}

// '+' and '-' on the impedance axes: decades in Ohm (one to six), the
// linear steps in percent.
TEST_F(KorshowFiles, ImpedanceAxesFollowTheLowerLimitKeys) {
  const ProgramResult result =
      show({"IMP.OCT"},
           "-{SNAP:wider.png}+{SNAP:two.png}+{SNAP:decade.png}+{SNAP:least.png}"
           "d{SNAP:percent.png}-{SNAP:wider5.png}+{SNAP:back4.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  struct Case {
    const char* snapshot;
    int x;
    std::string top, bottom;
  };
  const Case cases[] = {{"wider.png", 18, "100", "0.1"},     {"two.png", 18, "100", "  1"},
                        {"decade.png", 18, "100", " 10"},    {"least.png", 18, "100", " 10"},
                        {"percent.png", 10, " 102", "  98"}, {"wider5.png", 10, " 102", "  97"},
                        {"back4.png", 10, " 102", "  98"}};
  for (const Case& test : cases) {
    const PngImage image = snapshot(test.snapshot);
    const int width = static_cast<int>(test.top.size());
    EXPECT_EQ(panelText(image, test.x, 42, width), test.top) << test.snapshot;
    EXPECT_EQ(panelText(image, test.x, 374, width), test.bottom) << test.snapshot;
  }
}

TEST_F(KorshowFiles, NothingToShowEndsWithExitCodeOne) {
  struct Case {
    std::vector<std::string> files;
    const char* keys;
    const char* message;
  };
  // Without a key script nothing off a window waits for the key the message
  // asks for.
  const Case cases[] = {{{"NOTES.OCT", "GONE.OCT"}, "e", "No file to show!"},
                        {{"GONE.OCT"}, "", "No file to show!"},
                        {{}, "e", "Usage: korshow FILE..."}};
  for (const Case& test : cases) {
    const ProgramResult result = show(test.files, test.keys);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_TRUE(names(result.err, test.message)) << result.err;
  }
  // The screen says it too, and names the files.
  show({"NOTES.OCT"}, "e", {{"KOR_SNAPSHOT", "none.png"}});
  const PngImage image = snapshot("none.png");
  EXPECT_TRUE(commandLineShows(image, "No file to show! Press any key."));
  EXPECT_EQ(withoutTrailingBlanks(panelText(image, korshow::legendX, korshow::legendRow(0), 77)),
            "File NOTES.OCT not created by KORVAN! Left out.");
}

// Six are shown; a seventh is named and left out.
TEST_F(KorshowFiles, SixFilesAtMost) {
  std::vector<std::string> files;
  for (int n = 1; n <= 7; ++n) {
    files.push_back("T" + std::to_string(n) + ".OCT");
    folder.write(files.back(), folder.read("K1K.OCT"));
  }
  const ProgramResult result = show(files, "{SNAP:six.png}xsix{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(names(result.err, "File T7.OCT is one more than six! Left out.")) << result.err;
  EXPECT_EQ(table("SIX.TXT").header.size(), 7u);
  // Each curve has its own colour in the legend's swatches.
  const PngImage image = snapshot("six.png");
  const int colors[] = {14, 11, 13, 10, 12, 15};
  for (int f = 0; f < 6; ++f)
    EXPECT_EQ(image.at(10, korshow::legendRow(f) - 4), paletteColor(colors[f])) << f;
}

// Files of other grids: a line within 1 % of a band centre shares its band,
// others are bands of their own; a file without a band has an empty field.
TEST_F(KorshowFiles, BandsOfAllFilesInOneTable) {
  std::string sparse = folder.read("K1K.OCT");
  sparse.resize(sparse.find("\r\n39.81\t") + 2);
  sparse += "100.5\t-30.00\t0.00\r\n1000\t-10.00\t0.00\r\n1100\t-12.00\t0.00\r\n";
  folder.write("SPARSE.OCT", sparse);
  const ProgramResult result = show({"K1K.OCT", "SPARSE.OCT"}, "xt{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const korshow::Table table = this->table("T.TXT");
  const auto bands = korshow::bandLinesOf(folder.read("K1K.OCT"));
  ASSERT_EQ(table.rows.size(), bands.size() + 1);
  EXPECT_EQ(table.value("100.00", 1), -30.0);
  EXPECT_EQ(table.value("1000.00", 1), -10.0);
  EXPECT_EQ(table.value("1100.00", 1), -12.0);
  EXPECT_TRUE(std::isnan(table.value("1100.00", 0)));
  EXPECT_TRUE(std::isnan(table.value("1122.00", 1)));
  EXPECT_EQ(table.rows[0], (std::vector<std::string>{"39.81", bands[0][1], ""}));
}

// The table asks before it replaces a file, and a table that cannot be
// written is reported and leaves what was there; RETURN without a name
// writes nothing (no hidden .TXT) and says so.
TEST_F(KorshowFiles, TableNeverDestroysAFile) {
  folder.write("OLD.TXT", "keep me");
  std::filesystem::create_directory(folder.path() / "DIR.TXT");
  const ProgramResult result = show({"K1K.OCT"},
                                    "xold{ENTER}{SNAP:ask.png}n{SNAP:kept.png}"
                                    "xdir{ENTER}y{SNAP:failed.png}"
                                    "xne{ESC}x{ENTER}{SNAP:empty.png}xnew{ENTER}{SNAP:new.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(
      commandLineShows(snapshot("ask.png"), "File OLD.TXT already exists! Overwrite [Y/N]?"));
  EXPECT_EQ(folder.read("OLD.TXT"), "keep me");
  EXPECT_TRUE(commandLineShows(snapshot("failed.png"), "File DIR.TXT cannot be written!"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "DIR.TXT"));
  EXPECT_FALSE(folder.exists("NE.TXT"));
  EXPECT_TRUE(commandLineShows(snapshot("empty.png"), "File .TXT cannot be written!"));
  EXPECT_FALSE(folder.exists(".TXT"));
  EXPECT_TRUE(commandLineShows(snapshot("new.png"), "Table NEW.TXT written."));
  EXPECT_EQ(table("NEW.TXT").header, (std::vector<std::string>{"Frequency [Hz]", "K1K.OCT"}));
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// The command line shows what is typed after the prompt, as far as the
// field takes it, and after a written table a key or a click brings the key
// help back; a question waits for Y or N.
TEST_F(KorshowFiles, TheCommandLineShowsWhatIsTypedAndThenTheKeys) {
  const ProgramResult result =
      show({"K1K.OCT"},
           "xro{SNAP:typed.png}omtable9{SNAP:full.png}{BS}{SNAP:back.png}{ENTER}"
           "{SNAP:written.png}{RIGHT}{SNAP:moved.png}xa{ENTER}{CLICK:300:200}{SNAP:clicked.png}"
           "xa{ENTER}qY{SNAP:replaced.png}p123456789{SNAP:number.png}{ESC}p{SNAP:again.png}{ESC}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string table = "Table filename without extension (max. 8 characters): ";
  const std::string keys = "<-> TAB d diff w weight p SPL c cal m mic o oct r ref x table +-^v e";
  struct Case {
    const char* snapshot;
    std::string line;
  };
  const Case cases[] = {{"typed.png", table + "RO"},
                        {"full.png", table + "ROOMTABL"},
                        {"back.png", table + "ROOMTAB"},
                        {"written.png", "Table ROOMTAB.TXT written."},
                        {"moved.png", keys},
                        {"clicked.png", keys},
                        // Only Y or N answers the question.
                        {"replaced.png", "Table A.TXT written."},
                        {"number.png", "Microphone sensitivity [mV/Pa]: 12345678"},
                        // ESC left the sensitivity unknown: 'p' asks again.
                        {"again.png", "Microphone sensitivity [mV/Pa]:"}};
  for (const Case& test : cases)
    EXPECT_TRUE(commandLineShows(snapshot(test.snapshot), test.line)) << test.snapshot;
  EXPECT_TRUE(folder.exists("ROOMTAB.TXT"));
  EXPECT_TRUE(folder.exists("A.TXT"));
}

// A FIFO or a device named as a file is turned away at once, as the
// analyser turns them away, and the other files are shown.
TEST_F(KorshowFiles, AFifoNamedAsAFileIsLeftOutWithoutWaiting) {
  ASSERT_EQ(mkfifo((folder.path() / "PIPE.OCT").c_str(), 0600), 0);
  const ProgramResult result = show({"PIPE.OCT", "K1K.OCT"}, "xt{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(names(result.err, "File PIPE.OCT not found! Left out.")) << result.err;
  EXPECT_EQ(table("T.TXT").header, (std::vector<std::string>{"Frequency [Hz]", "K1K.OCT"}));
}

// A FIFO under the table's name counts as a file there without being waited
// on: the question comes at once, and one nobody reads cannot be written.
TEST_F(KorshowFiles, AFifoUnderTheTablesNameIsAskedForAndNotWaitedOn) {
  ASSERT_EQ(mkfifo((folder.path() / "PIPE.TXT").c_str(), 0600), 0);
  const ProgramResult result = show({"K1K.OCT"}, "xpipe{ENTER}{SNAP:ask.png}y{SNAP:failed.png}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(
      commandLineShows(snapshot("ask.png"), "File PIPE.TXT already exists! Overwrite [Y/N]?"));
  EXPECT_TRUE(commandLineShows(snapshot("failed.png"), "File PIPE.TXT cannot be written!"));
  EXPECT_EQ(std::filesystem::status(folder.path() / "PIPE.TXT").type(),
            std::filesystem::file_type::fifo);
}

// Names are found as DOS finds them, blind to case.
TEST_F(KorshowFiles, NamesAreBlindToCase) {
  const ProgramResult result = show({"k1k.oct"}, "xt{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(table("T.TXT").header, (std::vector<std::string>{"Frequency [Hz]", "k1k.oct"}));
}

// Each argument is one name, blanks and all; a name without an extension
// that does not exist is tried with .OCT, found whatever its case (a dot in
// a folder's name is no extension); one with an extension, or one that
// exists as it is, is never changed. Only the first bare "--" ends the
// options: a second one is a name.
TEST_F(KorshowFiles, EachArgumentIsOneNameAndOctIsTriedWithoutAnExtension) {
  const std::string tone = folder.read("K1K.OCT");
  std::filesystem::create_directory(folder.path() / "run.2");
  for (const char* name : {"ROOM 1.OCT", "PINK.OCT", "--ODD.OCT", "BARE", "BARE.OCT",
                           "TONE.TXT.OCT", "run.2/ROOM.OCT", "--.OCT"})
    folder.write(name, tone);
  const ProgramResult result = show(
      {"--", "ROOM 1.OCT", "pink", "--ODD.OCT", "bare", "TONE.TXT", "GONE", "run.2/ROOM", "--"},
      "xt{ENTER}e");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(table("T.TXT").header,
            (std::vector<std::string>{"Frequency [Hz]", "ROOM 1.OCT", "pink.OCT", "--ODD.OCT",
                                      "bare", "run.2/ROOM.OCT", "--.OCT"}));
  EXPECT_TRUE(names(result.err, "File TONE.TXT not found! Left out.")) << result.err;
  EXPECT_TRUE(names(result.err, "File GONE not found! Left out.")) << result.err;
  // A name the shell split in two is two names, neither of them found.
  const ProgramResult split = show({"ROOM", "1.OCT"}, "e");
  EXPECT_EQ(split.exitCode, 1);
  EXPECT_TRUE(names(split.err, "File ROOM not found! Left out.")) << split.err;
}

TEST_F(KorshowFiles, ExitCodesOfThePlatform) {
  EXPECT_EQ(show({"K1K.OCT"}, "{ESC}").exitCode, 0);
  EXPECT_EQ(show({"K1K.OCT"}, "E").exitCode, 0);
  const ProgramResult exhausted = show({"K1K.OCT"}, "d");
  EXPECT_EQ(exhausted.exitCode, 3);
  EXPECT_TRUE(names(exhausted.err, "key script exhausted")) << exhausted.err;
  EXPECT_EQ(show({"K1K.OCT"}, "e", {{"KOR_CARD", "sb99"}}).exitCode, 2);
  EXPECT_EQ(show({"K1K.OCT"}, "e", {{"KOR_CLOCK", "slow"}}).exitCode, 2);
}

}  // namespace
