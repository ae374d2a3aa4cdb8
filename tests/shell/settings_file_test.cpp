// KORVAN.DEF: reading, writing and the calibration-file check.
#include "analyser/shell/settings_file.h"

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "analyser/screen_layout.h"
#include "platform/host.h"
#include "tests/support/analyser/plain_menu_keys.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/modes/folder_fixture.h"
#include "tests/support/platform/screen_text.h"

namespace {

// These 20 comment lines precede the ten items in every saved file, which makes the 30 lines that
// the failed-write test counts. "#Item=Value" holds an equals sign but is no setting, because its
// line begins with '#'.
constexpr const char* savedDefaults =
    "#This file contains the default values for KORVAN.EXE\r\n"
    "#The following items can be preset:\r\n"
    "#\r\n"
    "#Item           allowed values\r\n"
    "#------------------------------\r\n"
    "#InputType      Line / Mic\r\n"
    "#InputLevel     0 to -X dB in steps of Y dB (depending on input and soundcard)\r\n"
    "#AverageType    Once / Continous\r\n"
    "#MaxAverages    1 / 2 / 4 / 8 / 16 / 32 / 64\r\n"
    "#FileType       None / Compare / Reference/ Comp/Ref\r\n"
    "#CompFileName   max. 8 character (without extension .OCT)\r\n"
    "#RefFileName    max. 8 character (without extension .OCT)\r\n"
    "#Y-AxisType     Linear / Logarithmic\r\n"
    "#Y-MaxValue     4 to 7 steps with 1/2/5/10..500 (lin) or 5/10/20 (log) per step\r\n"
    "#Y-MinValue     4 to 7 steps with 1/2/5/10..500 (lin) or 5/10/20 (log) per step\r\n"
    "#\r\n"
    "#The general form is:\r\n"
    "#Item=Value\r\n"
    "#If one of the items is not defined in this file, global defaults are taken\r\n"
    "#\r\n";

// Each test works on a KORVAN.DEF in the fixture's folder and on the shared setup. Keys are
// scripted before the call that reads them, and a trailing Z left unread shows that no message
// waited for more keys than expected.
class SettingsFile : public AnalyserFolderTest {
 protected:
  // Reads text as KORVAN.DEF over the defaults.
  void load(const std::string& text) {
    // Writing the file first, even an empty one, keeps loadSettings from reporting it missing and
    // waiting for RETURN.
    folder.write("KORVAN.DEF", text);
    loadSettings();
  }
  // Every value here differs from its default, so a setting that was not saved, not read or not
  // reset shows up in the comparisons. NOISE_01 has the full eight characters a name may have.
  void setTenSettings() {
    setup.inputIsMic = 1;
    setup.inputLevel = -14;
    setup.averageOnce = 0;
    setup.maxAverages = 32;
    setup.fileType = 3;
    std::strcpy(setup.compFileName, "NOISE_01");
    std::strcpy(setup.refFileName, "ROOM");
    setup.yAxisLog = 0;
    setup.yMax = 350;
    setup.yMin = -350;
  }
  // The command line as it shows text, blanks up to its 69 characters.
  static std::string commandLine(const std::string& text) {
    // The text must not be longer than 69 characters: the subtraction is unsigned and would wrap
    // to a huge count.
    return text + std::string(69 - text.size(), ' ');
  }
  std::string commandLineText() { return readScreenText(80, 479, 69, accentColor); }
};

TEST_F(SettingsFile, SavedFileReadsBackTheSameTenSettings) {
  setTenSettings();
  const AnalyserSetup saved = setup;
  keys("y");
  offerSaveSettings(plainKeys);
  // The whole file is compared, including line ends and item order. The words must stay as
  // spelled, "Continous" included, because reading looks for the same spelling and an unknown word
  // leaves the default.
  EXPECT_EQ(folder.read("KORVAN.DEF"), std::string(savedDefaults) +
                                           "InputType=Mic\r\n"
                                           "InputLevel=-14\r\n"
                                           "AverageType=Continous\r\n"
                                           "MaxAverages=32\r\n"
                                           "FileType=Comp/Ref\r\n"
                                           "CompFileName=NOISE_01\r\n"
                                           "RefFileName=ROOM\r\n"
                                           "Y-AxisType=Linear\r\n"
                                           "Y-MaxValue=350\r\n"
                                           "Y-MinValue=-350\r\n");
  // The setup is wiped so that the values compared below can only come from the file. The result
  // type is set to impedance because loading must also put it back to autopower, though the file
  // holds no such item.
  setup = AnalyserSetup{};
  setup.resultType = ResultType::impedance;
  loadSettings();
  EXPECT_EQ(setup.inputIsMic, saved.inputIsMic);
  EXPECT_EQ(setup.inputLevel, saved.inputLevel);
  EXPECT_EQ(setup.averageOnce, saved.averageOnce);
  EXPECT_EQ(setup.maxAverages, saved.maxAverages);
  EXPECT_EQ(setup.fileType, saved.fileType);
  EXPECT_STREQ(setup.compFileName, saved.compFileName);
  EXPECT_STREQ(setup.refFileName, saved.refFileName);
  EXPECT_EQ(setup.yAxisLog, saved.yAxisLog);
  EXPECT_EQ(setup.yMax, saved.yMax);
  EXPECT_EQ(setup.yMin, saved.yMin);
  EXPECT_EQ(setup.resultType, ResultType::autopower);
  // A successful save leaves no beside-file either.
  EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
}

TEST_F(SettingsFile, DefaultsAreWrittenWithTheirWords) {
  folder.write("KORVAN.DEF", "");  // empty: every default holds
  loadSettings();
  keys("Y");
  offerSaveSettings(plainKeys);
  EXPECT_EQ(folder.read("KORVAN.DEF"), std::string(savedDefaults) +
                                           "InputType=Line\r\n"
                                           "InputLevel=0\r\n"
                                           "AverageType=Once\r\n"
                                           "MaxAverages=8\r\n"
                                           "FileType=None\r\n"
                                           "CompFileName=\r\n"
                                           "RefFileName=\r\n"
                                           "Y-AxisType=Logarithmic\r\n"
                                           "Y-MaxValue=0\r\n"
                                           "Y-MinValue=-100\r\n");
}

// A value without a word drops its line instead of writing a wrong one, and the next load then
// takes the default for it. Here averageOnce 5, fileType -1 and yAxisLog 7 vanish, while
// inputIsMic 2 is still written as Mic, so seven of the ten items remain.
TEST_F(SettingsFile, FieldsWithoutListedWordAreLeftOut) {
  setTenSettings();
  setup.inputIsMic = 2;
  setup.averageOnce = 5;
  setup.fileType = -1;
  setup.yAxisLog = 7;
  keys("y");
  offerSaveSettings(plainKeys);
  // Skips the fixed header by its length; a file shorter than the header would make substr throw.
  const std::string items = folder.read("KORVAN.DEF").substr(std::strlen(savedDefaults));
  EXPECT_EQ(items,
            "InputType=Mic\r\nInputLevel=-14\r\nMaxAverages=32\r\nCompFileName=NOISE_01\r\n"
            "RefFileName=ROOM\r\nY-MaxValue=350\r\nY-MinValue=-350\r\n");
}

TEST_F(SettingsFile, AnswerNoLeavesTheFileAlone) {
  folder.write("KORVAN.DEF", "MaxAverages=2\r\n");
  setTenSettings();
  keys("N");
  offerSaveSettings(plainKeys);
  EXPECT_EQ(folder.read("KORVAN.DEF"), "MaxAverages=2\r\n");
  // The question is still on the command line, so a no brings no further message.
  EXPECT_EQ(commandLineText(), commandLine("Save current settings as default [Y/N]?"));
}

// Failures part-way (after 0, 5, 20 and 29 of the 30 lines, as a full disk
// refuses them): the old file stays byte for byte, no beside-file is left,
// and the user is told.
TEST_F(SettingsFile, FailedWriteKeepsTheOldFile) {
  const std::string old = "InputType=Mic\r\nMaxAverages=2\r\n";
  for (int lines : {0, 5, 20, 29}) {
    SCOPED_TRACE(lines);
    folder.write("KORVAN.DEF", old);
    setTenSettings();
    int written = 0;
    // Stands in for the line writer and counts every attempt. With lines at 5, calls one to five
    // pass through to putSettingsLine, and the sixth is refused without touching the file, leaving
    // written at 6. Any attempt after the refusal would raise the count and fail the check below.
    // 20 refuses the first item after the header, 29 the very last line.
    const auto diskFullAfter = [&](std::FILE* file, const char* text) {
      return written++ < lines && putSettingsLine(file, text);
    };
    // The y accepts the save, the x is ignored by the message's wait, and RETURN ends it.
    keys("yx{ENTER}Z");
    offerSaveSettings(plainKeys, diskFullAfter);
    EXPECT_EQ(written, lines + 1);  // the lines before and the one refused
    EXPECT_EQ(folder.read("KORVAN.DEF"), old);
    EXPECT_EQ(besideFilesIn(folder.path()), std::vector<std::string>{});
    EXPECT_EQ(commandLineText(),
              commandLine("KORVAN.DEF could not be written! Continue with <RETURN>"));
    EXPECT_EQ(readKeyByte(), 'Z');  // the message waited for RETURN
  }
}

TEST_F(SettingsFile, MissingFileGivesTwoMessagesAndTheDefaults) {
  setTenSettings();
  // Each of the two messages passes over a letter and then takes its own RETURN. Both share the
  // command line, so only the second can be read afterwards.
  keys("a{ENTER}b{ENTER}Z");
  loadSettings();
  EXPECT_EQ(readKeyByte(), 'Z');
  EXPECT_EQ(commandLineText(), commandLine("Default values are loaded! Continue with <RETURN>"));
  EXPECT_EQ(setup.inputIsMic, 0);
  EXPECT_EQ(setup.inputLevel, 0);
  EXPECT_EQ(setup.averageOnce, 1);
  EXPECT_EQ(setup.maxAverages, 8);
  EXPECT_EQ(setup.fileType, 0);
  EXPECT_STREQ(setup.compFileName, "");
  EXPECT_STREQ(setup.refFileName, "");
  EXPECT_EQ(setup.yAxisLog, 1);
  EXPECT_EQ(setup.yMax, 0);
  EXPECT_EQ(setup.yMin, -100);
}

// The file is found whatever the case of its name, as DOS found it; the
// exact name wins over another spelling.
TEST_F(SettingsFile, FileIsFoundWhateverItsCase) {
  // In the third case both spellings exist and 16 must win over 4. That needs a file system that
  // tells upper and lower case apart; otherwise the second write would replace the first file.
  struct Case {
    std::vector<std::pair<const char*, const char*>> files;
    std::int16_t maxAverages;
  } cases[] = {
      {{{"kORVAN.def", "MaxAverages=2\r\n"}}, 2},
      {{{"korvan.def", "MaxAverages=4\r\n"}}, 4},
      {{{"KORVAN.DEF", "MaxAverages=16\r\n"}, {"korvan.def", "MaxAverages=4\r\n"}}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.front().first);
    // Files of the case before must go, since their spelling would be found too and could hide a
    // failure.
    for (const std::string& name : folderNames(folder.path()))
      std::filesystem::remove(folder.path() / name);
    for (const auto& [name, text] : c.files) folder.write(name, text);
    keys("Z");
    loadSettings();
    EXPECT_EQ(setup.maxAverages, c.maxAverages);
    EXPECT_EQ(readKeyByte(), 'Z');  // no message waited for RETURN
  }
}

// More averages than the measurement holds are cut to its largest, 64;
// 64 itself stands.
TEST_F(SettingsFile, MaxAveragesBeyond64ReadAs64) {
  // 65 is the first value beyond the limit and 64 the last within it, so a limit that is off by
  // one fails here. The cut is silent: the Z is still unread.
  for (const auto& [text, expected] :
       {std::pair<const char*, std::int16_t>{"64", 64}, {"65", 64}, {"1000", 64}}) {
    folder.write("KORVAN.DEF", std::string("MaxAverages=") + text + "\r\n");
    keys("Z");
    loadSettings();
    EXPECT_EQ(setup.maxAverages, expected) << text;
    EXPECT_EQ(readKeyByte(), 'Z') << text;
  }
}

// The file found whatever its case is the one rewritten, as on DOS: no
// second KORVAN.DEF appears beside it.
TEST_F(SettingsFile, AFileOfAnotherCaseIsRewrittenUnderItsOwnName) {
  folder.write("kORVAN.def", "MaxAverages=2\r\n");
  setTenSettings();
  keys("y");
  offerSaveSettings(plainKeys);
  // The folder listing checks both things at once: the old spelling is kept, and neither a second
  // settings file nor a beside-file was left.
  EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"kORVAN.def"});
  EXPECT_NE(folder.read("kORVAN.def").find("MaxAverages=32\r\n"), std::string::npos);
}

TEST_F(SettingsFile, MissingFileIsNamedInTheFirstMessage) {
  keys("x");  // no RETURN: the first message stays
  // With no RETURN in the script the wait cannot finish, and ProgramEnd carries control out of
  // loadSettings. What was drawn before stays on screen and can be read below.
  try {
    loadSettings();
  } catch (const ProgramEnd&) {
    // the key script ran out at the second message
  }
  EXPECT_EQ(commandLineText(), commandLine("File KORVAN.DEF not found! Continue with <RETURN>"));
}

// One settings text and the single field it should affect. The member pointer lets one test body
// check any 16-bit field of the setup. The name becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct ReadCase {
  const char* name;
  std::string text;
  std::int16_t AnalyserSetup::*field;
  std::int16_t expected;
};

// SettingsFile already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class SettingsLine : public SettingsFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsLine, SetsTheField) {
  load(GetParam().text);
  // The member access binds tighter than .*, so this reads the field of setup that the parameter
  // points to.
  EXPECT_EQ(setup.*GetParam().field, GetParam().expected);
}

// A line that is not understood leaves the default, so such cases expect 0 for the input type, 1
// for averageOnce or -100 for yMin. An empty number is different: it reads as 0 and replaces the
// earlier -10. Numbers are kept in 16 bits, so 70000 becomes 70000 - 65536 = 4464. In the long
// line the '#' and 118 dashes fill exactly 119 characters, so "Y-MaxValue=30" starts the next
// piece and is read as a setting, not as part of the comment.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsLine,
    ::testing::Values(
        ReadCase{"mic", "InputType=Mic\r\n", &AnalyserSetup::inputIsMic, 1},
        ReadCase{"key_in_small_letters", "inputtype=Mic\r\n", &AnalyserSetup::inputIsMic, 0},
        ReadCase{"blanks_around_equals", "InputType = Mic\r\n", &AnalyserSetup::inputIsMic, 0},
        ReadCase{"blank_after_word", "InputType=Mic \r\n", &AnalyserSetup::inputIsMic, 0},
        ReadCase{"word_not_listed", "AverageType=Always\r\n", &AnalyserSetup::averageOnce, 1},
        ReadCase{"continuous", "AverageType=Continous\n", &AnalyserSetup::averageOnce, 0},
        ReadCase{"averages_clamped", "MaxAverages=100\r\n", &AnalyserSetup::maxAverages, 64},
        ReadCase{"averages_not_power_of_two", "MaxAverages=10\r\n", &AnalyserSetup::maxAverages,
                 10},
        ReadCase{"digits_then_letters", "Y-MaxValue=20abc\r\n", &AnalyserSetup::yMax, 20},
        ReadCase{"leading_blanks_and_sign", "Y-MaxValue=  -35\r\n", &AnalyserSetup::yMax, -35},
        ReadCase{"empty_number", "InputLevel=-10\r\nInputLevel=\r\n", &AnalyserSetup::inputLevel,
                 0},
        ReadCase{"sixteen_bits", "Y-MaxValue=70000\r\n", &AnalyserSetup::yMax, 4464},
        ReadCase{"later_line_wins", "FileType=Compare\r\nFileType=None\r\n",
                 &AnalyserSetup::fileType, 0},
        ReadCase{"comp_ref", "FileType=Comp/Ref\r\n", &AnalyserSetup::fileType, 3},
        ReadCase{"last_line_without_end", "Y-AxisType=Linear\r\nY-MinValue=-80",
                 &AnalyserSetup::yMin, -80},
        ReadCase{"comment_with_equals", "#Y-MinValue=-80\r\n", &AnalyserSetup::yMin, -100},
        ReadCase{"line_without_equals", "Y-MinValue -80\r\n", &AnalyserSetup::yMin, -100},
        // A line longer than 119 characters is read as several lines.
        ReadCase{"long_line_in_pieces", "#" + std::string(118, '-') + "Y-MaxValue=30\r\n",
                 &AnalyserSetup::yMax, 30}),
    [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
  const char* value;
  const char* expected;
};

// Small letters are turned into capitals, and names of up to eight permitted characters are kept.
// Nine characters, a blank, a dot, a colon, a star or a slash of either kind give an empty name,
// not a shortened one, so a settings file cannot point outside the folder.
TEST_F(SettingsFile, FileNamesOnlyAsTheNameEntryWouldTakeThem) {
  for (NameCase c :
       {NameCase{"ROOM", "ROOM"}, NameCase{"abc", "ABC"}, NameCase{"A1!#$%&'", "A1!#$%&'"},
        NameCase{"()-^_~@Z", "()-^_~@Z"}, NameCase{"", ""}, NameCase{"NINECHARS", ""},
        NameCase{"../ETC", ""}, NameCase{"/TMP", ""}, NameCase{"A B", ""}, NameCase{"A.OCT", ""},
        NameCase{"C:X", ""}, NameCase{"A\\B", ""}, NameCase{"A*", ""}}) {
    // The two names end in different line ends, "\r\n" and "\n", so neither may leave a stray
    // character in the name.
    load(std::string("FileType=Comp/Ref\r\nCompFileName=") + c.value +
         "\r\nRefFileName=" + c.value + "\n");
    EXPECT_STREQ(setup.compFileName, c.expected) << c.value;
    EXPECT_STREQ(setup.refFileName, c.expected) << c.value;
  }
  // A later line that is no name takes the earlier name away too.
  load("CompFileName=ROOM\r\nCompFileName=NINECHARS\r\nRefFileName=ROOM\r\nRefFileName=../ETC\r\n");
  EXPECT_STREQ(setup.compFileName, "");
  EXPECT_STREQ(setup.refFileName, "");
}

// Loading the settings also looks for the calibration file and sets calibrationActive from its
// first line. Version 4.05 reads LEVTAB16.CAL and 3.02 reads LEVTAB8.CAL.
TEST_F(SettingsFile, CalibrationFileDecidesTheUnits) {
  const std::string title = "#This file contains the calibration values for\r\n";
  struct Case {
    double dspVersion;
    const char* file;
    std::string text;
    std::int16_t triggerMode, before, expected;
  };
  // The first line must match the title in full, line end included: a blank after "for", a missing
  // "for" or a missing line end turns calibration off. These cases start from 1 so that the change
  // to 0 is visible. With no file, or in the time view, the earlier value stands.
  for (const Case& c : {
           Case{4.05, "LEVTAB16.CAL", title + "#all\r\n", 0, 0, 1},
           Case{4.05, "LEVTAB16.CAL", "#This file contains the calibration values for \r\n", 0, 1,
                0},
           Case{4.05, "LEVTAB16.CAL", "#This file contains the calibration values\r\n", 0, 1, 0},
           Case{4.05, "LEVTAB16.CAL", "#This file contains the calibration values for", 0, 1, 0},
           Case{4.05, "LEVTAB8.CAL", title, 0, 0, 0},  // the 8-bit file on a 16-bit card
           Case{3.02, "LEVTAB8.CAL", title, 0, 0, 1},
           Case{4.05, "LEVTAB16.CAL", title, 1, 0, 0},  // the time view does not read it
           Case{4.05, "", "", 0, 1, 1},                 // no file: unchanged
       }) {
    // Both files are removed because the case before may have left either one; removing a file
    // that is not there is no error.
    std::filesystem::remove(folder.path() / "LEVTAB8.CAL");
    std::filesystem::remove(folder.path() / "LEVTAB16.CAL");
    if (*c.file) folder.write(c.file, c.text);
    soundCard.dspVersion = c.dspVersion;
    setup.triggerMode = static_cast<TriggerMode>(c.triggerMode);
    setup.calibrationActive = c.before;
    // The empty settings file gives the defaults without a message. They do not touch
    // calibrationActive, so the value set above survives unless the calibration file changes it.
    load("");
    EXPECT_EQ(setup.calibrationActive, c.expected) << c.file << " " << c.text;
  }
}

}  // namespace
