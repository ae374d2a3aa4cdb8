/*
 * Puts soundCard and a recording bus into a known state, moves the process into a scratch folder
 * and back, and reads the captured console text as trimmed rows.
 */
#include "tests/soundcard/card_test_support.h"

#include <sstream>

#include "platform/console.h"
#include "platform/host.h"
#include "soundcard/dsp_protocol.h"
#include "soundcard/sound_card_config.h"

void answerAsIdleCard(RecordingBus& bus) {
  bus.onRead = [](std::uint16_t port) -> std::uint8_t {
    if (port == soundCard.dspWritePort) return 0x00;
    if (port == soundCard.dspReadStatusPort) return 0x80;
    if (port == soundCard.dspReadPort) return 0xAA;
    return 0xFF;
  };
}

void useCardAt(std::uint16_t base) {
  soundCard = SoundCardConfig{};
  soundCard.basePort = base;
  soundCard.mixerPort = base;
  deriveDspPorts();
}

InWorkFolder::InWorkFolder() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder_.path());
}

InWorkFolder::~InWorkFolder() {
  std::filesystem::current_path(previous_);
}

std::vector<std::string> consoleLines() {
  std::vector<std::string> lines;
  std::istringstream in(consoleScreenText());
  std::string line;
  while (std::getline(in, line)) {
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the erase
    // empties the row and the loop below can drop it.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}
