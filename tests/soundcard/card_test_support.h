#pragma once
// Small fixtures shared by the sound-card tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "tests/support/common/program_run.h"
#include "tests/support/platform/program_end.h"
#include "tests/support/platform/recording_bus.h"

// A recording bus that answers like a card whose DSP is idle at the ports of
// soundCard: never busy, a byte always waiting and that byte 0xAA, every DMA
// count at terminal count. Tests override onRead where they need more.
void answerAsIdleCard(RecordingBus& bus);

// Starts soundCard afresh for a card at base (mixer at the same port) and
// derives its DSP ports.
void useCardAt(std::uint16_t base);

// Runs body in a fresh working folder and goes back to the old one afterwards.
class InWorkFolder {
 public:
  InWorkFolder();
  ~InWorkFolder();
  const WorkFolder& folder() const { return folder_; }

 private:
  WorkFolder folder_;
  std::filesystem::path previous_;
};

// The rows of the captured console with trailing blanks removed, up to the last non-empty one.
std::vector<std::string> consoleLines();
