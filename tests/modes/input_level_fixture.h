/*
 * Lets the input-level tests run against a simulated mixer and see each register write. SetUp
 * enters a work folder, resets the records and hooks the mixer to the bus; a test then picks its
 * card with useCard, calls applyInputSettings and compares registers or writes. Calibration files
 * put in the folder are found because it is the current directory.
 */
#pragma once
// A mixer behind the recording bus for the input-level tests: an index
// register and 256 data registers, every data write kept in order.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analyser/analyser_setup.h"
#include "analyser/modes/input_level.h"
#include "platform/graphics.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/analyser/analyser_records.h"
#include "tests/support/common/calibration_file_text.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/recording_bus.h"
#include "tests/support/soundcard/card_description.h"

constexpr std::uint16_t testMixerPort = describedCardPort;

struct MixerWrite {
  std::uint8_t reg;
  std::uint8_t value;
  bool operator==(const MixerWrite&) const = default;
};

// GoogleTest uses this to print a write in hexadecimal when two lists differ.
inline std::ostream& operator<<(std::ostream& out, const MixerWrite& w) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%02X <- 0x%02X", w.reg, w.value);
  return out << text;
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(initGraphicsMode(), 0);
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    resetAnalyserRecords();
    describeCard(0.0);  // each test gives the version with useCard
    fillRegisters(0x00);
    // A write to port + 4 only selects a register; the next write to port + 5 goes to that one.
    bus.onWrite = [this](std::uint16_t port, std::uint8_t value) {
      if (port == testMixerPort + 4) index_ = value;
      if (port == testMixerPort + 5) {
        registers[index_] = value;
        writes.push_back({index_, value});
      }
    };
    // Reading back the stored value lets code change some bits of a register and keep the rest.
    bus.onRead = [this](std::uint16_t port) -> std::uint8_t {
      return port == testMixerPort + 5 ? registers[index_] : 0xFF;
    };
  }
  void TearDown() override {
    std::filesystem::current_path(previousFolder_);
    closeGraphicsMode();
  }

  // The card with its level range for the source.
  void useCard(double dspVersion, std::int16_t mic) {
    // The version must come first, because the level range depends on it, and the lowest usable
    // level is then taken from that range.
    soundCard.dspVersion = dspVersion;
    setLevelRange(mic);
    setup.lowestUsableLevel = setup.minInputLevel;
  }
  void fillRegisters(std::uint8_t value) { registers.fill(value); }
  // Values written to one register, in order.
  std::vector<std::uint8_t> writesTo(std::uint8_t reg) const {
    std::vector<std::uint8_t> values;
    for (const MixerWrite& w : writes)
      if (w.reg == reg) values.push_back(w.value);
    return values;
  }

  RecordingBus bus;
  WorkFolder folder;
  std::array<std::uint8_t, 256> registers{};
  std::vector<MixerWrite> writes;

 private:
  std::uint8_t index_ = 0;
  std::filesystem::path previousFolder_;
};
