/*
 * Checks the reading and writing of BLASTER.ENV in a work folder, with a recorded port bus in
 * place of a card. A typical test writes a file, standard or edited at one line, calls read(), and
 * then looks at the exit code, the shared soundCard record, the console text and the port
 * accesses. read() gives -1 when the settings are accepted and 1 when the program ends with a
 * message. The record and the console outlive a read, so the loops that check errors reset both
 * before the next file. Faults in the file's content have to be found before the DSP reset, which
 * the tests see as an untouched bus.
 */
#include "soundcard/blaster_env_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "soundcard/card_capabilities.h"
#include "soundcard/sound_card_config.h"
#include "tests/soundcard/card_test_support.h"
#include "tests/support/common/file_size_limit.h"
#include "tests/support/common/folder_listing.h"
#include "tests/support/platform/blank_console.h"

namespace {

class ConfigFileTest : public ::testing::Test {
 protected:
  // The record is global, so values from an earlier test would otherwise pass for values read from
  // the file. The bus must answer like a card here, because an accepted file is followed by a DSP
  // reset that ends the program if it fails.
  void SetUp() override {
    soundCard = SoundCardConfig{};
    blankConsole();
    answerAsIdleCard(bus);
  }
  void write(const std::string& text) { here.folder().write("BLASTER.ENV", text); }
  // The reader ends the program on an error instead of returning a status, so the call is wrapped:
  // -1 means that it returned normally, any other value is the exit code.
  int read() {
    return exitCodeOf([] { readSoundCardConfig(); });
  }

  InWorkFolder here;
  RecordingBus bus;
};

// The standard file with one line (1-based) replaced by replacement, or a
// line inserted before it when insert is set.
std::string editedFile(int line, const std::string& replacement, bool insert = false) {
  std::string text = blasterEnvText(0x220, 0x220, 4.05, 1, 5);
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find("\r\n", start) + 2;
  // With insert set, end equals start and nothing of the old text is dropped. The replacement has
  // to bring its own line end; an empty one deletes the line.
  std::size_t end = insert ? start : text.find("\r\n", start) + 2;
  return text.substr(0, start) + replacement + text.substr(end);
}

TEST_F(ConfigFileTest, WrittenFileIsByteForByteTheSettingsFileAndReadsBack) {
  struct Values {
    unsigned base, mixer;
    double version;
    int dma8, dma16;
  };
  // The cases cover a mixer port that differs from the base port, channel 0 as a real channel, and
  // 8 as the value for no channel on either path.
  const Values cases[] = {{0x220, 0x220, 4.05, 1, 5},
                          {0x240, 0x260, 3.02, 3, 8},
                          {0x2A0, 0x2A0, 4.13, 8, 7},
                          {0x210, 0x210, 2.01, 0, 8}};
  for (const Values& v : cases) {
    soundCard = SoundCardConfig{};
    soundCard.basePort = v.base;
    soundCard.mixerPort = v.mixer;
    soundCard.dspVersion = v.version;
    soundCard.dma8 = v.dma8;
    soundCard.dma16 = v.dma16;
    ASSERT_EQ(writeSoundCardConfig(), 0);
    EXPECT_EQ(here.folder().read("BLASTER.ENV"),
              blasterEnvText(v.base, v.mixer, v.version, v.dma8, v.dma16));
    EXPECT_EQ(besideFilesIn(here.folder().path()), std::vector<std::string>{});

    // Clearing the record between writing and reading makes sure that the values compared below
    // came from the file.
    soundCard = SoundCardConfig{};
    ASSERT_EQ(read(), -1) << consoleScreenText();
    EXPECT_EQ(soundCard.basePort, v.base);
    EXPECT_EQ(soundCard.mixerPort, v.mixer);
    EXPECT_DOUBLE_EQ(soundCard.dspVersion, v.version);
    EXPECT_EQ(soundCard.dma8, v.dma8);
    EXPECT_EQ(soundCard.dma16, v.dma16);
    // These four ports are not set by the test before writing; the reader derives them from the
    // base port. Base 0x240 gives reset 0x246, read 0x24A, write 0x24C and read status 0x24E.
    EXPECT_EQ(soundCard.dspResetPort, v.base + 0x06);
    EXPECT_EQ(soundCard.dspReadPort, v.base + 0x0A);
    EXPECT_EQ(soundCard.dspWritePort, v.base + 0x0C);
    EXPECT_EQ(soundCard.dspReadStatusPort, v.base + 0x0E);
  }
}

TEST_F(ConfigFileTest, WriteFailureKeepsTheOldFile) {
  write("old contents");
  {
    // The file-size limit refuses the new file's bytes.
    const FileSizeLimit limit(100);
    // The limit holds only inside this block, so the checks that follow run without it. The
    // settings text is far longer than 100 bytes, which makes the write fail partway.
    EXPECT_NE(writeSoundCardConfig(), 0);
  }
  EXPECT_EQ(besideFilesIn(here.folder().path()), std::vector<std::string>{});
  EXPECT_EQ(here.folder().read("BLASTER.ENV"), "old contents");
}

TEST_F(ConfigFileTest, AcceptsLineFeedsAloneAndValuesInAnyOrder) {
  // The labels also vary in their spacing, and the hex values come with and without 0x. Base 240
  // stands before base 0x220, so the result shows which of two equal labels counts.
  write(
      "# This file was created by KORSET\n# a comment\nHigh-DMA  (16bit) : 5\n"
      "Low-DMA   ( 8bit) : 1\nDSP-version       : 4.05\nBaseadress(hex):240\n"
      "Mixeradress (hex) : 220\nBaseadress  (hex) : 0x220\n");
  ASSERT_EQ(read(), -1) << consoleScreenText();
  EXPECT_EQ(soundCard.basePort, 0x220);  // the last one wins
  EXPECT_EQ(soundCard.dma16, 5);
}

// The floor of the band powers follows the file's High-DMA value, whatever
// path the DSP version chooses: 1e-14 from 8 on, else 1e-28.
TEST_F(ConfigFileTest, PowerFloorFollowsTheHighDmaValue) {
  struct Case {
    double version;
    int dma16;
    double floor;
  } cases[] = {{3.02, 8, 1e-14}, {3.02, 5, 1e-28}, {4.05, 5, 1e-28},
               {4.05, 8, 1e-14}, {2.01, 7, 1e-28}, {4.13, 7, 1e-28}};
  for (const Case& c : cases) {
    write(blasterEnvText(0x220, 0x220, c.version, 1, c.dma16));
    ASSERT_EQ(read(), -1);
    EXPECT_EQ(soundCard.powerFloor, c.floor) << c.version << " H" << c.dma16;
  }
}

TEST_F(ConfigFileTest, LowByteOfTheChannelValues) {
  write(editedFile(36, "Low-DMA   ( 8bit) : 257\r\n"));
  ASSERT_EQ(read(), -1) << consoleScreenText();
  EXPECT_EQ(soundCard.dma8, 1);
}

// One faulty file with the 1-based line number the message must name and the exact third console
// line. That line shows the values held when reading ended: base and mixer port in hex, DSP
// version, 8-bit and 16-bit channel.
struct FailingFile {
  const char* what;
  std::string text;
  int errorLine;
  const char* diagnostic;
};

TEST_F(ConfigFileTest, ReportsTheLastFailingLine) {
  const std::string good = blasterEnvText(0x220, 0x220, 4.05, 1, 5);
  const FailingFile cases[] = {
      {"trailing space after the program name",
       editedFile(1, "# This file was created by KORSET \r\n"), 1, "A=0 M=0 DSP=0.00 D=0 H=0"},
      {"empty file", "", 1, "A=0 M=0 DSP=0.00 D=0 H=0"},
      {"first line without line end", "# This file was created by KORSET", 1,
       "A=0 M=0 DSP=0.00 D=0 H=0"},
      {"blank line as line 34", editedFile(34, "\r\n", true), 34, "A=220 M=220 DSP=4.05 D=1 H=5"},
      {"two failing lines", editedFile(36, "Low-DMA : 1\r\n") + "junk\r\n", 38,
       "A=220 M=220 DSP=4.05 D=0 H=5"},
      {"blank line at the end", good + "\r\n", 38, "A=220 M=220 DSP=4.05 D=1 H=5"},
      {"label with the number missing", editedFile(35, "DSP-version       : \r\n"), 35,
       "A=220 M=220 DSP=0.00 D=1 H=5"},
  };
  for (const FailingFile& c : cases) {
    SCOPED_TRACE(c.what);
    soundCard = SoundCardConfig{};
    blankConsole();
    write(c.text);
    ASSERT_EQ(read(), 1);
    std::vector<std::string> lines = consoleLines();
    ASSERT_EQ(lines.size(), 3u) << consoleScreenText();
    EXPECT_EQ(lines[0], "Error reading soundcard settings from file BLASTER.ENV in line " +
                            std::to_string(c.errorLine) + "!");
    EXPECT_EQ(lines[1], "Please check content of BLASTER.ENV and/or run program KORSET again!");
    EXPECT_EQ(lines[2], c.diagnostic);
  }
  // The accesses are not cleared between the cases, so this one check covers all of them.
  EXPECT_TRUE(bus.accesses.empty()) << "no reset after a failed read";
}

TEST_F(ConfigFileTest, MissingFileEndsTheProgram) {
  ASSERT_EQ(read(), 1);
  EXPECT_EQ(consoleLines(), std::vector<std::string>{
                                "File BLASTER.ENV not found! Please run program KORSET first!"});
}

// A line is read in pieces of at most 119 characters, each counted as a
// line: a comment of 119 characters leaves its line end as a blank second
// piece, one of 150 a second piece that does not start with '#'; one of 118
// is a single piece.
TEST_F(ConfigFileTest, SinglePieceOfALongLineCountsAsALine) {
  const struct {
    std::size_t length;
    int errorLine;  // 0: read without error
  } cases[] = {{118, 0}, {119, 34}, {150, 34}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    soundCard = SoundCardConfig{};
    blankConsole();
    write(editedFile(33, "#" + std::string(c.length - 1, 'x') + "\r\n", true));
    if (c.errorLine == 0) {
      EXPECT_EQ(read(), -1) << consoleScreenText();
      continue;
    }
    ASSERT_EQ(read(), 1);
    EXPECT_EQ(consoleLines()[0], "Error reading soundcard settings from file BLASTER.ENV in line " +
                                     std::to_string(c.errorLine) + "!");
  }
}

TEST_F(ConfigFileTest, RefusesFilesThatLeaveTheCardWithoutPortOrChannel) {
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"no base-port line", editedFile(33, ""),
       "File BLASTER.ENV gives no base adress of the soundcard!"},
      {"no mixer-port line", editedFile(34, ""),
       "File BLASTER.ENV gives no mixer adress of the soundcard!"},
      {"16-bit card without any channel", blasterEnvText(0x220, 0x220, 4.05, 8, 8),
       "File BLASTER.ENV: neither a 16-bit nor an 8-bit DMA channel!"},
      {"version exactly 4.0 without a usable channel", blasterEnvText(0x220, 0x220, 4.0, 8, 4),
       "File BLASTER.ENV: neither a 16-bit nor an 8-bit DMA channel!"},
      {"8-bit card without 8-bit channel", blasterEnvText(0x220, 0x220, 3.02, 8, 8),
       "File BLASTER.ENV: DSP-version below 4.00 but no 8-bit DMA channel!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    soundCard = SoundCardConfig{};
    blankConsole();
    bus.accesses.clear();
    write(c.text);
    ASSERT_EQ(read(), 1);
    std::vector<std::string> lines = consoleLines();
    ASSERT_EQ(lines.size(), 3u) << consoleScreenText();
    EXPECT_EQ(lines[0], c.message);
    EXPECT_NE(lines[1].find("KORSET"), std::string::npos);
    EXPECT_EQ(lines[2].substr(0, 2), "A=");
    EXPECT_TRUE(bus.accesses.empty()) << "refused before the reset";
  }
}

// What KORSET writes for a DSP-4 card whose 16-bit channel did not work:
// accepted, for the 8-bit path.
TEST_F(ConfigFileTest, SixteenBitCardWithoutSixteenBitChannelIsAccepted) {
  // The version stays 4.05 although the 8-bit path is used, so code that needs the path has to ask
  // cardCapabilities() and not compare the version. The power floor is 1e-14 because the High-DMA
  // value is 8.
  write(blasterEnvText(0x220, 0x220, 4.05, 1, 8));
  EXPECT_EQ(read(), -1);
  EXPECT_DOUBLE_EQ(soundCard.dspVersion, 4.05);
  EXPECT_FALSE(cardCapabilities().sixteenBitPath);
  EXPECT_EQ(soundCard.powerFloor, 1e-14);
}

TEST_F(ConfigFileTest, SixteenBitCardEditedToAnEightBitVersionIsAccepted) {
  write(blasterEnvText(0x220, 0x220, 3.02, 1, 8));
  EXPECT_EQ(read(), -1);
  EXPECT_DOUBLE_EQ(soundCard.dspVersion, 3.02);
}

TEST_F(ConfigFileTest, DspThatDoesNotResetEndsTheProgram) {
  bus.onRead = nullptr;  // nothing answers: an empty bus reads 0xFF, never 0xAA
  write(blasterEnvText(0x220, 0x220, 4.05, 1, 5));
  ASSERT_EQ(read(), 1);
  EXPECT_EQ(consoleLines(),
            (std::vector<std::string>{
                "Error during initialisation of soundcard!",
                "Please check file BLASTER.ENV and/or run programm KORSET again!"}));
  // 0x22E is the read-status port of base 0x220. The reset must poll it more than 100 times before
  // it gives up, so that a slow DSP is not taken for a missing one.
  EXPECT_GT(bus.readsOf(0x22E), 100);
}

}  // namespace
