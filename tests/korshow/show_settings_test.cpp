// KORSHOW.DEF: what KORSHOW keeps for its next start, read back.
#include "korshow/show_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/common/program_run.h"

namespace {

// KORSHOW keeps the file in its current folder.
class ShowSettingsFile : public ::testing::Test {
 protected:
  ShowSettingsFile() : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder.path());
  }
  ~ShowSettingsFile() override { std::filesystem::current_path(previous); }
  WorkFolder folder;
  std::filesystem::path previous;
};

// A sensitivity that is no usable number counts as none (the last one case
// is a file the fuzzing found: "1e999" reads as infinite).
TEST_F(ShowSettingsFile, ReadsWhatItCanUse) {
  struct Case {
    const char* text;
    double sensitivity;
    const char* correctionFile;
  };
  const Case cases[] = {
      {"MicSensitivity[mV/Pa]=12.5000\r\nMicCorrectionFile=MK1.TXT\r\n", 12.5, "MK1.TXT"},
      {"[other]\nMicCorrectionFile=C:\\MICS\\MK1.TXT\nMicSensitivity[mV/Pa]=0.3", 0.3,
       "C:\\MICS\\MK1.TXT"},
      {"MicSensitivity[mV/Pa]=-4\r\n", 0.0, ""},
      {"MicSensitivity[mV/Pa]=many\r\n", 0.0, ""},
      {"", 0.0, ""},
      {"MicSensitivity[mV/Pa]=1e999\r\n", 0.0, ""},
  };
  for (const Case& test : cases) {
    folder.write(showSettingsFileName, test.text);
    const ShowSettings settings = readShowSettings();
    EXPECT_EQ(settings.sensitivity, test.sensitivity) << test.text;
    EXPECT_EQ(settings.correctionFile, test.correctionFile) << test.text;
  }
}

TEST_F(ShowSettingsFile, WrittenSettingsComeBack) {
  EXPECT_EQ(readShowSettings().sensitivity, 0.0);
  ASSERT_TRUE(writeShowSettings({42.25, "ROOM MIC.TXT"}));
  EXPECT_EQ(folder.read(showSettingsFileName),
            "MicSensitivity[mV/Pa]=42.2500\r\nMicCorrectionFile=ROOM MIC.TXT\r\n");
  const ShowSettings settings = readShowSettings();
  EXPECT_EQ(settings.sensitivity, 42.25);
  EXPECT_EQ(settings.correctionFile, "ROOM MIC.TXT");
}

}  // namespace
