/*
 * Gives each test a blank console, reset card and probing globals and a freshly drawn result
 * table, and reads screen rows back as UTF-8.
 */
#include "tests/korset/probe_fixture.h"

#include "korset/probing.h"
#include "korset/setup_screens.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "soundcard/sound_card_config.h"
#include "tests/support/platform/blank_console.h"

void ProbeTest::SetUp() {
  blankConsole();
  soundCard = SoundCardConfig{};
  probing = ProbingState{};
  printResultTable();
}

std::string ProbeTest::textFrom(int column, int row) {
  std::string text;
  for (int c = column; c <= 80; ++c) text += cp437ToUtf8(consoleCharAt(c, row));
  // On a blank row npos + 1 wraps to 0, giving an empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}
