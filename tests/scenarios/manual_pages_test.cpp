// The manual pages as the programs are: every example run as the page
// writes it (with a key script where a user would type), doing what its
// text says; every option of OPTIONS in the SYNOPSIS; a full date.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenarios/korvan_snapshot.h"
#include "tests/scenarios/raw_tone.h"
#include "tests/scenarios/snapshot_text.h"
#include "tests/support/common/program_run.h"

namespace {

namespace fs = std::filesystem;

// Each name stands for two things in the build folder: the page generated/man/NAME.1 and the
// program NAME. The tests read the page source, cut it into sections, and compare those with what
// the programs do. A name added here therefore needs both files, and each of its examples needs an
// entry in the table of the last test.
const char* const pages[] = {"korvan", "korset", "korpick", "korshow"};

// A page that cannot be opened comes back as an empty string, not as an error, so a caller has to
// check for that itself.
std::string pageSource(const std::string& page) {
  std::ifstream file(std::string(KOR_BUILD_DIR) + "/generated/man/" + page + ".1");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The lines of section name (after its .SH line, up to the next).
std::vector<std::string> sectionLines(const std::string& source, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream all(source);
  bool inside = false;
  for (std::string line; std::getline(all, line);) {
    if (line.rfind(".SH ", 0) == 0) {
      inside = line == ".SH " + name;
      continue;
    }
    if (inside) lines.push_back(line);
  }
  return lines;
}

// A line of page source as the shell reads it: \e is a backslash, \- a minus.
std::string unescaped(const std::string& line) {
  std::string text;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] == '\\' && k + 1 < line.size() && (line[k + 1] == 'e' || line[k + 1] == '-')) {
      text += line[++k] == 'e' ? '\\' : '-';
    } else {
      text += line[k];
    }
  }
  return text;
}

// The examples' command blocks (between .nf and .fi) as the shell gets them.
std::vector<std::string> examplesOf(const std::string& page) {
  std::vector<std::string> blocks;
  std::string block;
  bool inside = false;
  for (const std::string& line : sectionLines(pageSource(page), "EXAMPLES")) {
    if (line == ".nf") {
      inside = true;
      block.clear();
    } else if (line == ".fi") {
      inside = false;
      blocks.push_back(block);
    } else if (inside) {
      block += unescaped(line) + "\n";
    }
  }
  return blocks;
}

// The options a piece of page source names: \-x, \-\-word, \-?.
std::set<std::string> optionsIn(const std::string& text) {
  std::set<std::string> found;
  for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    std::size_t end = at + 2;
    if (text.compare(end, 2, "\\-") == 0) end += 2;
    while (end < text.size() &&
           (std::isalpha(static_cast<unsigned char>(text[end])) || text[end] == '?'))
      ++end;
    found.insert(text.substr(at, end - at));
    at = end;
  }
  return found;
}

// The date of the .TH line is a full one: "YYYY-MM-DD".
bool hasFullDate(const std::string& source) {
  const std::size_t open = source.find('"');
  if (source.rfind(".TH ", 0) != 0 || open == std::string::npos) return false;
  const std::string date = source.substr(open + 1, source.find('"', open + 1) - open - 1);
  if (date.size() != 10) return false;
  for (std::size_t k = 0; k < date.size(); ++k)
    if ((k == 4 || k == 7) ? date[k] != '-' : !std::isdigit(static_cast<unsigned char>(date[k])))
      return false;
  return true;
}

TEST(ManualPages, TheSynopsisNamesEveryOptionAndTheDateIsFull) {
  for (const char* page : pages) {
    SCOPED_TRACE(page);
    const std::string source = pageSource(page);
    ASSERT_FALSE(source.empty());
    std::string synopsis;
    for (const std::string& line : sectionLines(source, "SYNOPSIS")) synopsis += line + "\n";
    const std::set<std::string> named = optionsIn(synopsis);
    // An option's tag: the line after .TP in OPTIONS.
    const std::vector<std::string> options = sectionLines(source, "OPTIONS");
    // Stops one short of the end because the tag is read from the line after. Only a bare .TP
    // counts; one with an indent behind it is passed over.
    for (std::size_t k = 0; k + 1 < options.size(); ++k) {
      if (options[k] != ".TP") continue;
      for (const std::string& option : optionsIn(options[k + 1]))
        EXPECT_EQ(named.count(option), 1u) << option << " is not in the SYNOPSIS";
    }
    EXPECT_TRUE(hasFullDate(source)) << source.substr(0, source.find('\n'));
    for (const char* section : {"ENVIRONMENT", "EXIT STATUS", "REPORTING BUGS"})
      EXPECT_FALSE(sectionLines(source, section).empty()) << section;
  }
}

// Every program reads KOR_CARD and ends with exit code 2 on a bad one; its
// page says so.
TEST(ManualPages, EveryPageDocumentsKorCardAndItsExitCode) {
  for (const char* page : pages) {
    SCOPED_TRACE(page);
    const std::string source = pageSource(page);
    std::string environment, exitStatus;
    for (const std::string& line : sectionLines(source, "ENVIRONMENT")) environment += line + "\n";
    for (const std::string& line : sectionLines(source, "EXIT STATUS")) exitStatus += line + "\n";
    EXPECT_NE(environment.find(".B KOR_CARD\n"), std::string::npos);
    // The search for KOR_CARD starts at the entry for code 2, so a mention under an earlier code
    // does not count.
    const std::size_t two = exitStatus.find(".B 2\n");
    ASSERT_NE(two, std::string::npos);
    EXPECT_NE(exitStatus.find("KOR_CARD", two), std::string::npos);
    WorkFolder folder;
    const std::string program = std::string(KOR_BUILD_DIR) + "/" + page;
    // The test puts no BLASTER.ENV and no key script in place, so the program has to end with 2 on
    // the bad card without them.
    EXPECT_EQ(runProgramIn(folder, program, {}, {{"KOR_CARD", "sb16 line=nothing"}}).exitCode, 2);
  }
}

// Spectrum files for the examples of KORPICK and KORSHOW, measured once.
class Examples : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    measured = std::make_unique<WorkFolder>();
    measured->write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
    runProgramIn(*measured, KORVAN_BIN, {"-o3"},
                 {{"KOR_KEYS", "{ENTER}{ENTER} s{WAIT:2000}fsROOM{ENTER}Room{ENTER}ey"},
                  {"KOR_CARD", "sb16 line=sine:1000:0.3"}});
  }
  static void TearDownTestSuite() { measured.reset(); }

  // All copies have the same content, so the checks tell the files apart by the names in the
  // table's heading. copy_file throws if the measurement left no ROOM.OCT or if the name is
  // already there.
  static void spectrumFiles(const WorkFolder& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names)
      fs::copy_file(measured->path() / "ROOM.OCT", folder.path() / name);
  }

  static std::unique_ptr<WorkFolder> measured;
};
std::unique_ptr<WorkFolder> Examples::measured;

// Text without a CR LF is returned whole.
std::string firstLine(const std::string& text) {
  return text.substr(0, text.find("\r\n"));
}

struct Example {
  const char* page;
  const char* script;  // as the page has it
  std::function<void(const WorkFolder&)> prepare;
  // Set for the whole script; an assignment written before a command in the script wins for that
  // command. In the first example korset gets its keys from the script and korvan gets them from
  // here.
  std::map<std::string, std::string> env;
  std::function<void(const WorkFolder&)> check;
};

void blasterEnv(const WorkFolder& folder) {
  folder.write("BLASTER.ENV", blasterEnvText(0x220, 0x220, 4.05, 1, 5));
}

TEST_F(Examples, EveryExampleDoesWhatItsPageSays) {
  const std::vector<Example> examples = {
      {"korvan",
       "mkdir room && cd room\nKOR_KEYS='{ENTER}y' korset\n"
       "KOR_CARD='sb16 line=noise:pink:0.05+sine:1000:0.2' korvan\n",
       [](const WorkFolder&) {},
       {{"KOR_KEYS", "{ENTER}{ENTER} s{WAIT:2000}{SNAP:pink.png}en"}},
       [](const WorkFolder& folder) {
         EXPECT_TRUE(folder.exists("room/BLASTER.ENV"));
         EXPECT_NEAR(readoutOf(korvanSnapshot(folder, "room/pink.png")).hz, 1000, 30);
       }},
      // The microphone input really selected: the line input hears nothing.
      {"korvan",
       "KOR_CARD='sb16 mic=live' korvan -o12 -b16\n",
       [](const WorkFolder& folder) {
         blasterEnv(folder);
         writeRawTone((folder.path() / "capture.raw").string(), 1000, 16384, 10);
       },
       {{"KOR_KEYS", "{ENTER}{ENTER} im{ENTER}s{WAIT:4000}{SNAP:mic.png}en"},
        {"KOR_CLOCK", "real"},
        {"SDL_AUDIODRIVER", "disk"},
        {"SDL_DISKAUDIOFILEIN", "capture.raw"},
        {"SDL_DISKAUDIOFILE", "/dev/null"}},
       [](const WorkFolder& folder) {
         const Readout mic = readoutOf(korvanSnapshot(folder, "mic.png"));
         EXPECT_NEAR(mic.hz, 1000, 30);
         EXPECT_GT(mic.level, -40);
       }},
      {"korvan",
       "KOR_DISPLAY=headless KOR_SNAPSHOT=last.png \\\n"
       "KOR_KEYS='{ENTER}{ENTER} s{WAIT:2000}fsROOM{ENTER}Living room{ENTER}ey' \\\nkorvan\n",
       blasterEnv,
       {},
       [](const WorkFolder& folder) {
         EXPECT_NE(folder.read("ROOM.OCT").find("\r\nTitle\tLiving room\r\n"), std::string::npos);
         EXPECT_TRUE(folder.exists("KORVAN.DEF"));
         EXPECT_TRUE(folder.exists("last.png"));
       }},
      {"korset",
       "mkdir room && cd room\nKOR_KEYS='{ENTER}y' korset\n",
       [](const WorkFolder&) {},
       {},
       [](const WorkFolder& folder) {
         EXPECT_NE(folder.read("room/BLASTER.ENV").find("High-DMA  (16bit) : 5"),
                   std::string::npos);
       }},
      {"korset",
       "KOR_CARD='sb16 dma16=none' korset\n",
       [](const WorkFolder&) {},
       {{"KOR_KEYS", "{ENTER}y"}},
       [](const WorkFolder& folder) {
         // The card has no 16-bit DMA channel here, and the file then says 8 where the example
         // before has 5.
         EXPECT_NE(folder.read("BLASTER.ENV").find("High-DMA  (16bit) : 8"), std::string::npos);
       }},
      // KORPICK marks the second file; KORSHOW, started by disp.bat, writes its table.
      {"korpick",
       "ls *.OCT > octlist\nkorpick\nsh disp.bat\n",
       [](const WorkFolder& folder) {
         // ls lists ROOM.OCT before SPK1.OCT, so the single {DOWN} of the key script reaches
         // SPK1.OCT.
         spectrumFiles(folder, {"ROOM.OCT", "SPK1.OCT"});
       },
       {{"KOR_KEYS", "{DOWN} xpicked{ENTER}e"}},
       [](const WorkFolder& folder) {
         EXPECT_EQ(firstLine(folder.read("PICKED.TXT")), "Frequency [Hz]\tSPK1.OCT");
       }},
      {"korshow",
       "korshow ROOM.OCT SPK1.OCT\n",
       [](const WorkFolder& folder) {
         spectrumFiles(folder, {"ROOM.OCT", "SPK1.OCT"});
       },
       {{"KOR_KEYS", "xboth{ENTER}e"}},
       [](const WorkFolder& folder) {
         EXPECT_EQ(firstLine(folder.read("BOTH.TXT")), "Frequency [Hz]\tROOM.OCT\tSPK1.OCT");
       }},
      {"korshow",
       "korshow \"ROOM 1.OCT\" pink\n",
       [](const WorkFolder& folder) {
         spectrumFiles(folder, {"ROOM 1.OCT", "PINK.OCT"});
       },
       {{"KOR_KEYS", "xboth{ENTER}e"}},
       [](const WorkFolder& folder) {
         // The heading shows the name as typed with .OCT added, although the file on disk is
         // PINK.OCT.
         EXPECT_EQ(firstLine(folder.read("BOTH.TXT")), "Frequency [Hz]\tROOM 1.OCT\tpink.OCT");
       }},
      {"korshow",
       "sh disp.bat\n",
       [](const WorkFolder& folder) {
         spectrumFiles(folder, {"ROOM.OCT"});
         // The shell looks the command up in capitals, so a KORSHOW must be on the PATH set below.
         // The extra blanks vanish when the shell splits the line.
         folder.write("disp.bat", "KORSHOW   ROOM.OCT    ");
       },
       {{"KOR_KEYS", "xone{ENTER}e"}},
       [](const WorkFolder& folder) {
         EXPECT_EQ(firstLine(folder.read("ONE.TXT")), "Frequency [Hz]\tROOM.OCT");
       }},
      {"korshow",
       "KOR_DISPLAY=headless KOR_KEYS='wxroom{ENTER}e' korshow ROOM SPK1\n",
       [](const WorkFolder& folder) {
         spectrumFiles(folder, {"ROOM.OCT", "SPK1.OCT"});
       },
       {},
       [](const WorkFolder& folder) {
         const std::string table = folder.read("ROOM.TXT");
         EXPECT_EQ(firstLine(table), "Frequency [Hz]\tROOM.OCT\tSPK1.OCT");
         // Skips the heading and its CR LF to reach the table's second line.
         EXPECT_EQ(firstLine(table.substr(table.find("\r\n") + 2)), "A-weighted");
       }},
  };
  // Every example of every page is one of these, in the page's order.
  for (const char* page : pages) {
    std::vector<std::string> listed;
    for (const Example& example : examples)
      if (example.page == std::string(page)) listed.push_back(example.script);
    // Fails in both directions: for an example on the page without an entry above, and for an
    // entry the page no longer has or has in another order.
    EXPECT_EQ(examplesOf(page), listed) << page;
  }
  for (const Example& example : examples) {
    SCOPED_TRACE(example.script);
    WorkFolder folder;
    example.prepare(folder);
    std::map<std::string, std::string> env = example.env;
    // Replaces the PATH, so that bare names such as korvan find the built programs first and ls,
    // mkdir and sh are still found.
    env["PATH"] = std::string(KOR_BUILD_DIR) + ":/usr/bin:/bin";
    // With -e a failing korset or korpick ends the script, so a later command that succeeds cannot
    // hide it behind exit code 0.
    const ProgramResult result =
        runProgramIn(folder, "/bin/sh", {"-e", "-c", example.script}, env, 60);
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    example.check(folder);
  }
}

}  // namespace
