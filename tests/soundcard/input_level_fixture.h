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

#include "analyser/shell/analyzer_setup.h"
#include "platform/graphics.h"
#include "soundcard/input_level.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/program_run.h"
#include "tests/support/recording_bus.h"

constexpr std::uint16_t testMixerPort = 0x220;

struct MixerWrite {
  std::uint8_t reg;
  std::uint8_t value;
  bool operator==(const MixerWrite&) const = default;
};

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
    setup = AnalyzerSetup{};
    soundCard = SoundCardConfig{};
    soundCard.basePort = testMixerPort;
    soundCard.mixerPort = testMixerPort;
    zeroDbVolts = 1.0;
    fillRegisters(0x00);
    bus.onWrite = [this](std::uint16_t port, std::uint8_t value) {
      if (port == testMixerPort + 4) index_ = value;
      if (port == testMixerPort + 5) {
        registers[index_] = value;
        writes.push_back({index_, value});
      }
    };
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

// The volts the calibration files of the tests hold for a setting (four
// decimals, as the file stores them).
inline double lineVolts(int setting) {
  return 0.0001 * (1000 - setting);
}
inline double micVolts(int setting) {
  return 0.001 * (200 - setting);
}

// A calibration file as the calibration mode writes it: rows from 0 down to
// the lowest level of each input; the settings in zeroRows hold 0 V. Without
// a microphone section when micLowest is 1.
inline std::string calibrationFileText(int step, int lineLowest, int micLowest,
                                       const std::set<int>& zeroRows, bool sixteenBit = true) {
  std::string text = "#This file contains the calibration values for\r\n";
  text += sixteenBit ? "#all mixer settings in 16-bit sampling mode\r\n"
                     : "#all mixer settings in 8-bit sampling mode\r\n";
  auto rows = [&](int lowest, double (*volts)(int)) {
    text += "Setting [dB]\tMeasured [dB]\t0 dB equals [V]\r\n";
    for (int s = 0; s >= lowest; s -= step) {
      char row[64];
      if (zeroRows.count(s)) {
        std::snprintf(row, sizeof row, "%d\t-99.99\t0.00\r\n", s);
      } else {
        std::snprintf(row, sizeof row, "%d\t%4.2f\t%6.4f\r\n", s, -3.0 + s, volts(s));
      }
      text += row;
    }
  };
  text += "Input=Line\r\n1000 Hz reference signal level [V]=0.9000\r\n";
  text += "Maximum Amplitude at frequency [Hz]=1001.294\r\n";
  rows(lineLowest, lineVolts);
  if (micLowest <= 0) {
    text += "Input=Mic\r\n1000 Hz reference signal level [V]=0.0100\r\n";
    rows(micLowest, micVolts);
  }
  return text;
}
