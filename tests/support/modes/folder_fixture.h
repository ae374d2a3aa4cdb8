#pragma once
// A work folder as the current directory, graphics on and a fresh setup, for
// the tests of the settings file, the data files and the menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analyser/analyser_setup.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/analyser/analyser_records.h"
#include "tests/support/common/program_run.h"
#include "tests/support/soundcard/card_description.h"

class AnalyserFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(initGraphicsMode(), 0);
    useKeyScript("");
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    resetAnalyserRecords();
    describeSb16Card();
  }
  void TearDown() override {
    useKeyScript("");
    std::filesystem::current_path(previousFolder_);
    closeGraphicsMode();
  }
  // The keys the dialogue will read, in the key-script form ({ENTER} is RETURN).
  static void keys(const std::string& script) { ASSERT_EQ(useKeyScript(script), ""); }

  WorkFolder folder;

 private:
  std::filesystem::path previousFolder_;
};
