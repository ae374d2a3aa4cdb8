#include "setup/setup_keys.h"

#include <cstdint>

#include "platform/keyboard.h"

// One key as DOS delivers it: the character, or 0 for an extended key whose
// scan code is read here as well so that it cannot pass for a letter.
static std::uint8_t readWholeKey() {
  const std::uint8_t key = readKeyByte();
  if (key == 0) readKeyByte();
  return key;
}

void waitForAnyKey() {
  readWholeKey();
}

int waitForYesNo() {
  for (;;) {
    const std::uint8_t key = readWholeKey();
    if (key == 'y' || key == 'Y') return 1;
    if (key == 'n' || key == 'N') return 0;
  }
}
